#!/usr/bin/env bash
# The stacking guard on a real X server: the strip goes back above ordinary windows that cover
# it, stays below menus, and the program's own windows stay above the strip.
source "$(dirname "$0")/lib.sh"
[ -n "${QM_X11_TESTS:-}" ] || { echo "SKIP: no X11 platform tests in this build"; exit 77; }
start_xvfb 1920x1080
"$QM_X11_TESTS" >"$WORK/out.txt" 2>&1 || fail "the X11 platform tests failed"
grep -E '^\[ +(OK|PASSED) ' "$WORK/out.txt"
echo "PASS: stacking guard"
