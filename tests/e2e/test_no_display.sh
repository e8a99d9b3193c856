#!/usr/bin/env bash
# Without an X server the program still starts (and says once that global input is unavailable).
source "$(dirname "$0")/lib.sh"
unset DISPLAY
export QT_QPA_PLATFORM=offscreen
"$QM_BIN" >"$WORK/out.txt" 2>"$WORK/err.txt" &
QM_PID=$!
PIDS+=($QM_PID)
sleep 2
kill -0 $QM_PID 2>/dev/null || fail "the program ended without an X server"
kill $QM_PID
grep -c 'Global input is unavailable' "$WORK/out.txt" | grep -qx 1 || fail "no single unavailability line"
[ -f "$HOME/.quillmarch/settings.json" ] || fail "start-up did not complete"
echo "PASS: runs without an X server"
