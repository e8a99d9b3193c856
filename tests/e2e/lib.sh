# Shared set-up for the end-to-end tests: a private X server, a temporary HOME, the program.
# Sourced by the test_*.sh scripts; exit code 77 means "skipped".
set -u

QM_BIN=${QUILLMARCH_BIN:?QUILLMARCH_BIN must name the program}
WORK=$(mktemp -d /tmp/qm-e2e.XXXXXX)
export HOME=$WORK/home
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QUILLMARCH_UI_SCALE QUILLMARCH_DETERMINISTIC_MODE QUILLMARCH_TIMELINE_SEED QT_QPA_PLATFORM
unset WAYLAND_DISPLAY
PIDS=()

cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    sleep 0.2
    for pid in "${PIDS[@]}"; do kill -9 "$pid" 2>/dev/null; done
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$WORK/out.txt" ] && { echo "--- program output:" >&2; cat "$WORK/out.txt" >&2; }
    [ -s "$WORK/err.txt" ] && { echo "--- program errors:" >&2; tail -n 40 "$WORK/err.txt" >&2; }
    exit 1
}

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
}

# start_xvfb [WxH]: a server on a display number of its own. Servers started with -displayfd
# take no lock file here, so two of them started at once (other test runs on this machine) can
# both claim display 0, and the later one takes the socket away. A numbered server takes the lock
# or exits; the lock file names the server that holds it. -noreset: by default the server resets
# when its last client leaves (here the xdpyinfo that checks it), and a program that connects
# during that reset is refused.
start_xvfb() {
    need Xvfb xdpyinfo xdotool
    local size=${1:-1920x1080}
    for _ in $(seq 1 10); do
        local n=$((100 + RANDOM % 900)) pid
        Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
        pid=$!
        for _ in $(seq 1 50); do
            kill -0 "$pid" 2>/dev/null || break
            if [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" == "$pid" ] &&
                xdpyinfo -display ":$n" >/dev/null 2>&1; then
                PIDS+=("$pid")
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.1
        done
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    fail "Xvfb did not start"
}

# start_program: runs QuillMarch, its output in $WORK/out.txt, and waits for its window.
start_program() {
    "$QM_BIN" "$@" >"$WORK/out.txt" 2>"$WORK/err.txt" &
    QM_PID=$!
    PIDS+=($QM_PID)
    for _ in $(seq 1 100); do
        QM_WIN=$(xdotool search --name '^QuillMarch_Overlay$' 2>/dev/null | head -n 1)
        [ -n "$QM_WIN" ] && { sleep 0.3; return 0; }
        kill -0 $QM_PID 2>/dev/null || fail "the program ended early"
        sleep 0.1
    done
    fail "no window named QuillMarch_Overlay"
}

# wait_exit SECONDS: true when the program ended within that time.
wait_exit() {
    local tenths=$(( $1 * 10 ))
    for _ in $(seq 1 $tenths); do
        kill -0 $QM_PID 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

quit_program() {
    xdotool keydown ctrl+shift+q
    sleep 0.5
    xdotool keyup ctrl+shift+q
    wait_exit 5 || fail "Ctrl+Shift+Q did not quit"
}

window_geometry() {  # prints "X Y W H" of the strip
    xwininfo -id "$QM_WIN" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
        /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

# pixel X Y: the colour at a point of the screen, as #RRGGBB.
pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | grep -o "#[0-9A-F]\{6\}" | head -n 1
}

# window_of NAME: the id of the first mapped window of that name.
window_of() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

geometry_of() {  # prints "X Y W H" of a window id
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
        /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}
