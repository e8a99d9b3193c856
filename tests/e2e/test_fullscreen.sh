#!/usr/bin/env bash
# Under a window manager, a window that goes full screen on the strip's screen hides the strip and
# its controls within a second; they come back when it leaves full screen.
source "$(dirname "$0")/lib.sh"
need openbox wmctrl xev
start_xvfb 1920x1080
openbox >/dev/null 2>&1 &
PIDS+=($!)
sleep 1
start_program
xev -geometry 400x300+200+200 -name film >/dev/null 2>&1 &
PIDS+=($!)
for _ in $(seq 1 30); do wmctrl -l | grep -q ' film$' && break; sleep 0.1; done
wmctrl -a film || fail "no window to go full screen"

strip_shown() { [ -n "$(xdotool search --onlyvisible --name '^QuillMarch_Overlay$' 2>/dev/null)" ]; }
controls_shown() { [ -n "$(xdotool search --onlyvisible --name '^QuillMarch control$' 2>/dev/null)" ]; }
within_a_second() {  # COMMAND...: true once the command succeeds, trying for one second
    for _ in $(seq 1 10); do "$@" && return 0; sleep 0.1; done
    return 1
}
strip_hidden() { ! strip_shown && ! controls_shown; }

sleep 0.5
strip_shown || fail "the strip is not shown beside an ordinary window"
wmctrl -r film -b add,fullscreen
within_a_second strip_hidden || fail "the strip stayed over a full-screen window"
wmctrl -r film -b remove,fullscreen
within_a_second strip_shown || fail "the strip did not come back after full screen"
controls_shown || fail "the controls did not come back"
quit_program
echo "PASS: hidden during full screen, back afterwards"
