#!/usr/bin/env bash
# Demo mode performs with scripted keys and clicks, and the statistics file stays as it was.
source "$(dirname "$0")/lib.sh"
start_xvfb 1920x1080
mkdir -p "$HOME/.quillmarch"
echo '{"hasSeenTutorial": true}' >"$HOME/.quillmarch/settings.json"
printf '{\n  "total_keystrokes": 12,\n  "total_clicks": 3,\n  "total_mouse_distance": 40.5,\n  "time_active": 300.0,\n  "combos_triggered": 0,\n  "best_combo_streak": 0,\n  "sessions_count": 2\n}' \
    >"$HOME/.quillmarch/stats.json"
cp "$HOME/.quillmarch/stats.json" "$WORK/stats.before"
export QUILLMARCH_DETERMINISTIC_MODE=1
start_program
sleep 5
quit_program
cmp -s "$WORK/stats.before" "$HOME/.quillmarch/stats.json" ||
    fail "demo mode changed the statistics: $(cat "$HOME/.quillmarch/stats.json")"
echo "PASS: five seconds of demo mode, statistics unchanged"
