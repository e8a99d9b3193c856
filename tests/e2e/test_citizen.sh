#!/usr/bin/env bash
# The program among others on the desktop: one strip per user however often it is started,
# statistics and placement saved when the session ends it, and a command line that answers
# without a display.
source "$(dirname "$0")/lib.sh"
need xdotool identify
QM_DIR=$(dirname "$QM_BIN")

# 1. --version, --help and a bad option, with no display at all.
[ "$(env -u DISPLAY "$QM_BIN" --version)" == "QuillMarch 1.3.0" ] || fail "--version"
env -u DISPLAY "$QM_BIN" --help | grep -q -- '--record <folder>' || fail "--help"
env -u DISPLAY "$QM_BIN" --no-such-option >/dev/null 2>"$WORK/usage.txt"
rc=$?
[ "$rc" -eq 2 ] || fail "a bad option ends with $rc"
grep -q '^Usage: quillmarch' "$WORK/usage.txt" || fail "no usage after a bad option"

# 2. --record: 30 frames a second of the strip's size, the same seed the same pictures, and
#    nothing in the data directory.
env -u DISPLAY "$QM_BIN" --record "$WORK/rec1" --seconds 2 --seed 77 --width 1000 >/dev/null ||
    fail "--record failed"
env -u DISPLAY "$QM_BIN" --record "$WORK/rec2" --seconds 2 --seed 77 --width 1000 >/dev/null
[ "$(ls "$WORK/rec1" | wc -l)" -eq 60 ] || fail "$(ls "$WORK/rec1" | wc -l) frames for 2 s"
size=$(identify -format '%w x %h' "$WORK/rec1/frame-00060.png")
[ "$size" == "1000 x 150" ] || fail "a frame of $size"
diff -rq "$WORK/rec1" "$WORK/rec2" >/dev/null || fail "two recordings with one seed differ"
[ ! -e "$HOME/.quillmarch" ] || fail "the recording wrote into the data directory"

# 3. A second start shows the first one and ends; the first runs on.
start_xvfb 1920x1080
start_program
timeout 10 "$QM_BIN" >"$WORK/second.txt" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "the second start ended with $rc"
[ "$(cat "$WORK/second.txt")" == "QuillMarch is already running; it was asked to show itself." ] ||
    fail "the second start said: $(cat "$WORK/second.txt")"
[ "$(xdotool search --name '^QuillMarch_Overlay$' | wc -l)" -eq 1 ] || fail "two strips"
kill -0 "$QM_PID" || fail "the first start ended"

# 4. SIGTERM (the session ending) saves the statistics and the placement and ends with 0.
xdotool mousemove 300 300 click 1 type "hello"
sleep 0.5
rm -f "$HOME/.quillmarch/stats.json"
kill -TERM "$QM_PID"
wait_exit 5 || fail "SIGTERM did not end the program"
wait "$QM_PID"; rc=$?
[ "$rc" -eq 0 ] || fail "SIGTERM ended with $rc"
[ -s "$HOME/.quillmarch/stats.json" ] || fail "no statistics after SIGTERM"
grep -q '"posX": 0' "$HOME/.quillmarch/settings.json" || fail "no placement after SIGTERM"

# 5. A claim left by a killed program does not block the next start.
start_program
kill -KILL "$QM_PID"
wait "$QM_PID" 2>/dev/null
start_program
kill -INT "$QM_PID"
wait_exit 5 || fail "SIGINT did not end the program"
echo "PASS: one instance, saves on signals, command line and recording"
