#!/usr/bin/env bash
# The strip lets clicks through to the window beneath it, shows that window through its empty
# parts, and stays above ordinary windows: with no window manager, under openbox (a reparenting
# manager), and with a compositing manager.
source "$(dirname "$0")/lib.sh"
need openbox xcompmgr xev import convert

top_child_name() {  # the topmost named child of the root, leaving out the strip's own controls
    xwininfo -root -children | sed -n 's/^ *0x[0-9a-f]* "\([^"]*\)".*/\1/p' |
        grep -v '^QuillMarch control$' | head -n 1
}

pixel() {  # the colour of one screen pixel as #RRGGBB
    import -window root -crop 1x1+$1+$2 +repage txt:- 2>/dev/null | sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p'
}

run_case() {
    local wm=$1 comp=$2
    start_xvfb 1920x1080
    [ "$wm" == openbox ] && { openbox >/dev/null 2>&1 & PIDS+=($!); sleep 1; }
    [ "$comp" == xcompmgr ] && { xcompmgr >/dev/null 2>&1 & PIDS+=($!); sleep 0.5; }
    # A white window beneath the strip that reports the clicks it receives.
    xev -geometry 600x300+100+750 >"$WORK/xev-$wm-$comp.txt" 2>&1 &
    PIDS+=($!)
    sleep 1
    start_program
    sleep 0.5

    [ "$(top_child_name)" == "QuillMarch_Overlay" ] || fail "[$wm/$comp] strip is not on top"
    # Empty strip pixels show the window beneath.
    local px
    px=$(pixel 400 900)
    [ "$px" == "#FFFFFF" ] || fail "[$wm/$comp] strip is not see-through at (400,900): $px"
    # A click on the strip reaches the window beneath.
    xdotool mousemove 400 900 click 1
    sleep 0.5
    grep -q ButtonPress "$WORK/xev-$wm-$comp.txt" || fail "[$wm/$comp] the click did not fall through"
    # A new ordinary window over the strip does not bury it.
    xev -geometry 300x200+1000+800 >/dev/null 2>&1 &
    PIDS+=($!)
    sleep 1
    [ "$(top_child_name)" == "QuillMarch_Overlay" ] || fail "[$wm/$comp] strip was buried by a new window"
    quit_program
    # Leave nothing for the next case.
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    sleep 0.3
    PIDS=()
    echo "ok: $wm / $comp"
}

run_case none none
run_case openbox none
run_case none xcompmgr
run_case openbox xcompmgr
echo "PASS: click-through, see-through and on top with and without a window manager and compositor"
