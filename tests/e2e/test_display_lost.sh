#!/usr/bin/env bash
# The X server goes away in the middle of a session (the session ends): the program saves the
# statistics of the session and the strip's placement, then ends.
source "$(dirname "$0")/lib.sh"
start_xvfb 1920x1080
XVFB_PID=${PIDS[0]}
mkdir -p "$HOME/.quillmarch"
echo '{"hasSeenTutorial": true, "posX": 7}' >"$HOME/.quillmarch/settings.json"
start_program

xdotool type --delay 100 abcdef
sleep 0.5
kill "$XVFB_PID"
wait_exit 5 || fail "the program outlived its X server"
wait "$QM_PID"; rc=$?
[ "$rc" -eq 1 ] || fail "exit code $rc after the display went away"

stats="$HOME/.quillmarch/stats.json"
[ -f "$stats" ] || fail "no statistics saved when the display went away"
grep -q '"total_keystrokes": 6,' "$stats" || fail "the session's keys were lost: $(cat "$stats")"
grep -q '"sessions_count": 1$' "$stats" || fail "the session was not counted: $(cat "$stats")"
settings=$(cat "$HOME/.quillmarch/settings.json")
echo "$settings" | grep -q '"edge": "bottom",' || fail "placement not saved: $settings"
echo "$settings" | grep -q '"posX": 0$' || fail "placement not saved: $settings"
echo "PASS: saved when the display went away: $(tr -d '\n ' <"$stats")"
