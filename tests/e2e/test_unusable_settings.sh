#!/usr/bin/env bash
# A settings file of 200 KB nested 100,000 deep: the program starts within a second on the
# defaults, keeps the file aside byte for byte, and writes a fresh settings file of its own.
source "$(dirname "$0")/lib.sh"
start_xvfb 1920x1080
mkdir -p "$HOME/.quillmarch"
{
    printf '{"hasSeenTutorial": true, "deep": '
    head -c 100000 /dev/zero | tr '\0' '['
    head -c 100000 /dev/zero | tr '\0' ']'
    printf '}'
} >"$WORK/nested.json"
cp "$WORK/nested.json" "$HOME/.quillmarch/settings.json"

start=$(date +%s%N)
"$QM_BIN" >"$WORK/out.txt" 2>"$WORK/err.txt" &
QM_PID=$!
PIDS+=($QM_PID)
for _ in $(seq 1 50); do
    QM_WIN=$(xdotool search --name '^QuillMarch_Overlay$' 2>/dev/null | head -n 1)
    [ -n "$QM_WIN" ] && break
    kill -0 $QM_PID 2>/dev/null || fail "the program ended early"
    sleep 0.02
done
[ -n "$QM_WIN" ] || fail "no window within a second"
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$elapsed_ms" -lt 1000 ] || fail "the window took ${elapsed_ms} ms"

cmp -s "$WORK/nested.json" "$HOME/.quillmarch/settings.json.unreadable" ||
    fail "the unusable file was not kept aside byte for byte"
grep -q '"firstRunDate"' "$HOME/.quillmarch/settings.json" || fail "no fresh settings written"
sleep 0.5
quit_program
[ "$(stat -c %s "$HOME/.quillmarch/settings.json")" -lt 1000 ] || fail "the settings file grew"
echo "PASS: window after ${elapsed_ms} ms, the nested file kept aside"
