#!/usr/bin/env bash
# Every settings and statistics write reaches the disk in the durable order: the temporary file
# is created beside the file, flushed with fsync, renamed over it, and the folder is flushed after
# the rename. Temporary files a crash left behind are gone after the next start. Only the main
# thread is traced: it alone writes these files.
source "$(dirname "$0")/lib.sh"
need strace
start_xvfb 1920x1080
mkdir -p "$HOME/.quillmarch"
echo '{"hasSeenTutorial": true}' >"$HOME/.quillmarch/settings.json"
echo '{' >"$HOME/.quillmarch/settings.json.tmp123456"
echo '{' >"$HOME/.quillmarch/stats.json.tmp42"

QM_REAL_BIN=$QM_BIN
QM_BIN=$WORK/traced
cat >"$QM_BIN" <<TRACED
#!/bin/sh
exec strace -qq -o "$WORK/trace.txt" -e trace=openat,fsync,fdatasync,rename,renameat,renameat2,close "$QM_REAL_BIN" "\$@"
TRACED
chmod +x "$QM_BIN"
start_program
[ -e "$HOME/.quillmarch/settings.json.tmp123456" ] && fail "a stale settings temporary file is left"
[ -e "$HOME/.quillmarch/stats.json.tmp42" ] && fail "a stale statistics temporary file is left"
quit_program
sleep 0.3

# For each file: the steps of every write, in the order the program made them.
for name in settings.json stats.json; do
    steps=$(awk -v name="$name" -v folder="$HOME/.quillmarch" '
        { pid = 0 }
        /^openat\(/ && /O_CREAT\|O_EXCL/ && index($0, folder "/" name ".tmp") {
            tmp[pid, $NF] = 1; printf "create "; next
        }
        /^fsync\(/ {
            split($0, a, /[()]/)
            if ((pid, a[2]) in tmp) printf "fsync-file "
            if ((pid, a[2]) in dir) printf "fsync-folder "
            next
        }
        /^close\(/ { split($0, a, /[()]/); delete tmp[pid, a[2]]; delete dir[pid, a[2]]; next }
        /^rename/ && index($0, folder "/" name ".tmp") && index($0, folder "/" name "\"") {
            printf "rename "; renamed[pid] = 1; next
        }
        /^openat\(/ && /O_DIRECTORY/ && index($0, folder "\"") && renamed[pid] {
            dir[pid, $NF] = 1; renamed[pid] = 0; next
        }
' "$WORK/trace.txt")
    echo "$name: $steps"
    [ -n "$steps" ] || fail "no write of $name traced"
    echo "$steps" | grep -qvE '^(create fsync-file rename fsync-folder )+$' &&
        fail "$name written out of order: $steps"
done
echo "PASS: durable writes"
