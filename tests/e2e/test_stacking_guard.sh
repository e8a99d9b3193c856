#!/usr/bin/env bash
# The stacking guard on a real X server: the strip goes back above ordinary windows that cover
# it, stays below menus, and the program's own windows stay above the strip; without a window
# manager and under openbox (which keeps the windows it manages below its own).
source "$(dirname "$0")/lib.sh"
[ -n "${QM_X11_TESTS:-}" ] || { echo "SKIP: no X11 platform tests in this build"; exit 77; }
start_xvfb 1920x1080
"$QM_X11_TESTS" >"$WORK/out.txt" 2>&1 || fail "the X11 platform tests failed without a window manager"
grep -E '^\[ +(OK|PASSED) ' "$WORK/out.txt"
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    PIDS+=($!)
    sleep 1
    # The other cases restack windows that openbox frames.
    "$QM_X11_TESTS" --gtest_filter='*OwnWindows*:*OwnOrdinaryWindow*' >"$WORK/out.txt" 2>&1 ||
        fail "the X11 platform tests failed under openbox"
    grep -E '^\[ +(OK|PASSED) ' "$WORK/out.txt"
fi
echo "PASS: stacking guard"
