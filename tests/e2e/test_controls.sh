#!/usr/bin/env bash
# The strip's controls with the real program under Xvfb, in one session: the five small windows
# in their places and colours, hover, the tray icon hiding and showing everything, the magnifier,
# the control menu and its diagnostics export, dragging to the top edge, resizing, and the close
# button quitting and storing the placement.
source "$(dirname "$0")/lib.sh"
need trayer import xev
start_xvfb 1920x1080
trayer --edge top --align right --widthtype pixel --width 200 --heighttype pixel --height 30 \
    >/dev/null 2>&1 &
PIDS+=($!)
sleep 1
start_program
sleep 0.5
# A window the user types in holds the keyboard focus all along.
xev -geometry 300x200+100+100 -name focus-keeper >/dev/null 2>&1 &
PIDS+=($!)
for _ in $(seq 1 30); do keeper=$(window_of '^focus-keeper$'); [ -n "$keeper" ] && break; sleep 0.1; done
[ -n "$keeper" ] || fail "no focus keeper"
xdotool windowfocus --sync "$keeper"

# 1. Five controls: close, settings, drag, magnifier in a row in the top right corner, the
#    resize handle on the left end; their colours.
mapfile -t controls < <(xdotool search --onlyvisible --name '^QuillMarch control$')
[ "${#controls[@]}" -eq 5 ] || fail "${#controls[@]} control windows"
geometries=$(for w in "${controls[@]}"; do geometry_of "$w"; done | sort)
expected=$(printf '%s\n' "0 905 8 40" "1814 854 22 22" "1840 854 22 22" "1866 854 22 22" \
    "1892 854 22 22" | sort)
[ "$geometries" == "$expected" ] || fail "controls at: $geometries"
[ "$(pixel 1894 856)" == "#8B0000" ] || fail "close button is $(pixel 1894 856)"
[ "$(pixel 1868 856)" == "#5A3A15" ] || fail "settings button is $(pixel 1868 856)"
xdotool mousemove 1903 870
sleep 0.4
[ "$(pixel 1894 856)" == "#CC3333" ] || fail "hovered close button is $(pixel 1894 856)"
xdotool mousemove 1000 500
sleep 0.4
[ "$(pixel 1894 856)" == "#8B0000" ] || fail "the close button stays $(pixel 1894 856)"

# 2. The tray icon: a left click hides the strip and its controls, a second shows them.
icon=""
for _ in $(seq 1 30); do
    icon=$(xwininfo -root -tree | awk '/trayer/{t=1} t && /[0-9]+x[0-9]+\+/ && !/trayer/ {print $1; exit}')
    [ -n "$icon" ] && break
    sleep 0.2
done
[ -n "$icon" ] || fail "no tray icon"
read -r ix iy iw ih <<<"$(geometry_of "$icon")"
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 1
sleep 0.6
[ -z "$(xdotool search --onlyvisible --name '^QuillMarch_Overlay$')" ] || fail "strip still shown"
[ -z "$(xdotool search --onlyvisible --name '^QuillMarch control$')" ] || fail "controls shown"
xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 1
sleep 0.6
[ -n "$(xdotool search --onlyvisible --name '^QuillMarch_Overlay$')" ] || fail "strip not back"

# 3. The magnifier: a 200 x 200 lens beside the pointer, the red cross-hair at its centre and a
#    picture of what lies under the pointer (the tightrope's gold pole cap, say: any colour that
#    is not the background will do; here the close button's red).
xdotool mousemove 1825 865 click 1
sleep 0.4
xdotool mousemove 1903 860
sleep 0.6
lens=$(window_of '^QuillMarch magnifier$')
[ -n "$lens" ] || fail "no lens"
read -r lx ly lw lh <<<"$(geometry_of "$lens")"
[ "$lw $lh" == "200 200" ] || fail "lens is ${lw}x$lh"
[ "$lx $ly" == "$((1903 - 220)) $((860 + 20))" ] || fail "lens at $lx $ly"
centre=$(pixel $((lx + 100)) $((ly + 100)))
[[ "$centre" =~ ^#[EF][0-9A-F]([0-3][0-9A-F]){2}$ ]] || fail "no red cross-hair: $centre"
# Lens pixel (60, 60) shows the screen 33 - 20 = 13 pixels left of and above the pointer.
under=$(pixel $((1903 - 13)) $((860 - 13)))
[ "$(pixel $((lx + 60)) $((ly + 60)))" == "$under" ] || fail "the lens shows something else"
xdotool mousemove 1825 865 click 1
sleep 0.4
[ -z "$(window_of '^QuillMarch magnifier$')" ] || fail "the lens stayed"

# 4. Ctrl + left click on the close button opens the control menu and does not quit; its second
#    entry exports the diagnostics.
xdotool mousemove 1903 865 keydown ctrl click 1 keyup ctrl
sleep 0.6
kill -0 "$QM_PID" || fail "Ctrl + left click quit the program"
xdotool key Down Down Return
sleep 0.6
ls "$HOME/.quillmarch/diagnostics/"qmarch-diagnostics-*.json >/dev/null 2>&1 ||
    fail "no diagnostics file"
grep -q '^\[diagnostics\] exported: ' "$WORK/out.txt" || fail "no export line"
grep -q '"backend": "xinput2"' "$HOME/.quillmarch/diagnostics/"*.json || fail "no input backend"

# 5. Dragging the drag handle upward past the middle snaps the strip to the top at once.
xdotool mousemove 1851 865 mousedown 1
for y in 800 600 400 300; do xdotool mousemove 1851 $y; sleep 0.1; done
xdotool mouseup 1
sleep 0.5
[ "$(window_geometry)" == "0 0 1920 150" ] || fail "after the drag: $(window_geometry)"
grep -q '"edge": "top"' "$HOME/.quillmarch/settings.json" || fail "edge not stored"
grep -q '"posX": 0' "$HOME/.quillmarch/settings.json" || fail "posX not stored"
read -r cx cy _ _ <<<"$(geometry_of "$(xdotool search --onlyvisible --name '^QuillMarch control$' | head -n 1)")"
[ "$cy" -lt 150 ] || fail "the controls stayed below"

# 6. A resize drag to the right narrows the strip on both sides.
xdotool mousemove 4 75 mousedown 1
for x in 100 200 300; do xdotool mousemove $x 75; sleep 0.1; done
xdotool mouseup 1
sleep 0.5
[ "$(window_geometry)" == "296 0 1328 150" ] || fail "after the resize: $(window_geometry)"

[ "$(xdotool getwindowfocus)" == "$keeper" ] || fail "the controls took the keyboard focus"

# 7. The close button quits and stores the placement.
xdotool mousemove $((296 + 1328 - 17)) 15 click 1
wait_exit 5 || fail "the close button did not quit"
wait "$QM_PID"; rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc"
settings=$(cat "$HOME/.quillmarch/settings.json")
echo "$settings" | grep -q '"circusWidth": 1328' || fail "width not stored: $settings"
echo "$settings" | grep -q '"posX": 296' || fail "posX not stored: $settings"
echo "PASS: controls, tray, lens, menu, drag, resize and close"
