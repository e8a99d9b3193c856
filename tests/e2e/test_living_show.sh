#!/usr/bin/env bash
# The living show end to end: a typed word raises its green words, clicks make rings, and
# after quitting the statistics hold the clicks, the keys and the first session.
source "$(dirname "$0")/lib.sh"
need import convert
start_xvfb 1920x1080
mkdir -p "$HOME/.quillmarch"
echo '{"hasSeenTutorial": true}' >"$HOME/.quillmarch/settings.json"
start_program

count_colour() {  # pixels of one colour (within a little fuzz) in the strip
    import -window root -crop 1920x150+0+850 +repage "$WORK/strip.png" 2>/dev/null
    convert "$WORK/strip.png" -fuzz 6% -fill black +opaque "$1" -fill white -opaque "$1" \
        -format '%[fx:round(mean*w*h)]' info:
}

before=$(count_colour '#44FF88')
xdotool type --delay 80 circus
sleep 0.25
after=$(count_colour '#44FF88')
[ "${after:-0}" -gt $(( ${before:-0} + 30 )) ] ||
    fail "no green words after typing the word ($before -> $after green pixels)"

# Clicks over an empty part of the desktop: each sets off an orange ring in the strip.
sleep 1.5
xdotool mousemove 960 300 click --repeat 3 --delay 200 1
sleep 0.15
rings=$(count_colour '#FFAA00')
[ "${rings:-0}" -gt 30 ] || fail "no click ring in the strip ($rings ring pixels)"
quit_program

stats="$HOME/.quillmarch/stats.json"
[ -f "$stats" ] || fail "no statistics written at quit"
grep -q '"total_clicks": 3,' "$stats" || fail "clicks not counted: $(cat "$stats")"
# Six letters and the quit hotkey's Q.
grep -q '"total_keystrokes": 7,' "$stats" || fail "keys not counted: $(cat "$stats")"
grep -q '"sessions_count": 1$' "$stats" || fail "first session not counted: $(cat "$stats")"
echo "PASS: $after green pixels, $rings ring pixels, $(tr -d '\n ' <"$stats")"
