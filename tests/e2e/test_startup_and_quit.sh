#!/usr/bin/env bash
# The program starts on a 1920 x 1080 screen, prints its banner, puts its strip above the
# taskbar allowance, writes the first-run date, and quits on Ctrl+Shift+Q storing its placement.
source "$(dirname "$0")/lib.sh"
start_xvfb 1920x1080
start_program

printf '\n%s\n%s\n%s\n%s\n\n' \
    "  ** QuillMarch is starting! **" \
    "     Your typing & mouse activity winds the circus." \
    "     Clicks = EXPLOSIONS. Keys = energy bursts." \
    "     Press  Ctrl + Shift + Q  to quit (or use the X button)." >"$WORK/banner.txt"
cmp -s "$WORK/banner.txt" "$WORK/out.txt" || fail "banner differs: $(cat -A "$WORK/out.txt")"

geometry=$(window_geometry)
[ "$geometry" == "0 850 1920 150" ] || fail "strip geometry is '$geometry'"
grep -q '"firstRunDate": "[0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}"' "$HOME/.quillmarch/settings.json" ||
    fail "no first-run date written"

xdotool keydown ctrl+shift+q
start=$(date +%s%N)
wait_exit 2 || fail "Ctrl+Shift+Q did not quit"
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
xdotool keyup ctrl+shift+q
[ "$elapsed_ms" -lt 1000 ] || fail "quitting took ${elapsed_ms} ms"
wait "$QM_PID"; rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc"

settings=$(cat "$HOME/.quillmarch/settings.json")
echo "$settings" | grep -q '"circusWidth": 0,' || fail "circusWidth not 0: $settings"
echo "$settings" | grep -q '"posX": 0$' || fail "posX not 0: $settings"
echo "$settings" | grep -q '"edge": "bottom",' || fail "edge not bottom: $settings"
echo "$settings" | grep -q '"firstRunDate"' || fail "firstRunDate lost: $settings"
echo "PASS: started, placed at $geometry, quit in ${elapsed_ms} ms"
