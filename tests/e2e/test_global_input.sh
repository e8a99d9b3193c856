#!/usr/bin/env bash
# Typing anywhere on the desktop at xdotool's default speed (12 ms between keys) is counted
# letter by letter, and clicks count once each.
source "$(dirname "$0")/lib.sh"
start_xvfb 1920x1080
export QUILLMARCH_TEST_REPORT=$WORK/report.json
start_program

text=thequickbrownfoxjumpsoverthelazydog
xdotool type "$text"
sleep 0.3
xdotool mousemove 500 300 click --repeat 3 --delay 150 1
sleep 0.3
# Energy now shows on the gauge: its level bar starts at the right end of the ground.
import -window root -crop 80x8+1810+990 +repage "$WORK/gauge.png" 2>/dev/null
lit=$(convert "$WORK/gauge.png" -fuzz 10% -fill black +opaque '#FF4444' -fill white -opaque '#FF4444' \
      -format '%[fx:round(mean*w*h)]' info:)
[ "${lit:-0}" -gt 100 ] || fail "the gauge shows no high energy ($lit red pixels)"
quit_program

keys=$(sed -n 's/.*"keys":\([0-9]*\).*/\1/p' "$WORK/report.json")
clicks=$(sed -n 's/.*"clicks":\([0-9]*\).*/\1/p' "$WORK/report.json")
# The quit hotkey's Q is a counted key too.
[ "$keys" == "$(( ${#text} + 1 ))" ] || fail "counted $keys keys for ${#text} letters and Q"
[ "$clicks" == "3" ] || fail "counted $clicks clicks for 3"
echo "PASS: $keys keys, $clicks clicks, $lit lit gauge pixels"
