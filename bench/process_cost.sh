#!/usr/bin/env bash
# What QuillMarch costs the machine as a whole process, beside a bare Qt strip that repaints
# itself fully 30 times a second (bench/bare_strip): CPU of the program and of the X server
# (and of the compositor), resident and unique memory, and the ratios to the bare strip.
#
# Usage: bench/process_cost.sh [-n SECONDS] [-w WARMUP] [-r REPEAT] [-m compositor|shape|both]
#                              [-H HOUR] [-b BUILD_DIR]
#   -n  seconds measured per case (default 15)
#   -w  seconds each program runs before measuring starts (default 3)
#   -r  runs of each case; CPU is the median of them (default 1)
#   -m  with a compositing manager (xcompmgr), without one (the shape mask), or both (default)
#   -H  the local hour the program sees (through TZ): the night tint and the time-of-day props
#       depend on it, so pin it to compare runs made at different times (default: the real one)
#   -b  the build folder with quillmarch and bench/quillmarch_bare_strip (default ./build)
#
# CPU is process CPU time (utime + stime of every thread, from /proc/PID/stat) over the measured
# seconds, as a percentage of one core: other work on the machine barely moves it. USS is the
# memory only this process holds (private pages, from /proc/PID/smaps_rollup); library pages
# count as shared as soon as another process maps them too, so USS moves with what else runs.
set -u

SECONDS_PER_CASE=15
WARMUP=3
REPEAT=1
MODES=both
HOUR=
BUILD=build
while getopts "n:w:r:m:H:b:h" opt; do
    case $opt in
        n) SECONDS_PER_CASE=$OPTARG ;;
        w) WARMUP=$OPTARG ;;
        r) REPEAT=$OPTARG ;;
        m) MODES=$OPTARG ;;
        H) HOUR=$OPTARG ;;
        b) BUILD=$OPTARG ;;
        *) sed -n '2,/^set -u/p' "$0" | sed '$d'; exit 2 ;;
    esac
done

QM_BIN=$BUILD/quillmarch
BARE_BIN=$BUILD/bench/quillmarch_bare_strip
for f in "$QM_BIN" "$BARE_BIN"; do
    [ -x "$f" ] || { echo "missing $f: build the targets quillmarch and quillmarch_bare_strip" >&2; exit 2; }
done
for tool in Xvfb xdpyinfo xdotool xwininfo trayer; do
    command -v $tool >/dev/null || { echo "missing $tool" >&2; exit 2; }
done
case $MODES in
    both) MODES="compositor shape" ;;
    compositor|shape) ;;
    *) echo "-m takes compositor, shape or both" >&2; exit 2 ;;
esac
if [[ $MODES == *compositor* ]] && ! command -v xcompmgr >/dev/null; then
    echo "missing xcompmgr" >&2; exit 2
fi

WORK=$(mktemp -d /tmp/qm-process-cost.XXXXXX)
TICKS=$(getconf CLK_TCK)
PIDS=()

cleanup() {
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    sleep 0.3
    for pid in "${PIDS[@]}"; do kill -9 "$pid" 2>/dev/null; done
    rm -rf "$WORK"
}
trap cleanup EXIT

# Fields 14 and 15 of /proc/PID/stat, counted after the command name's closing parenthesis.
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }
rss_kb() { awk '/^VmRSS:/{print $2}' "/proc/$1/status"; }
uss_kb() { awk '/^Private_(Clean|Dirty):/{s += $2} END{print s + 0}' "/proc/$1/smaps_rollup"; }

# The local hour the program should see, as a TZ that is that many hours off UTC.
tz_for_hour() {
    local utc off
    utc=$(date -u +%-H)
    off=$(( ( ($1 - utc) % 24 + 24 ) % 24 ))
    [ $off -gt 12 ] && off=$((off - 24))
    # POSIX TZ counts west of UTC as positive.
    echo "QMT$((-off))"
}

start_display() {  # start_display compositor|shape
    : >"$WORK/display"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$WORK/display" >/dev/null 2>&1 &
    XVFB_PID=$!
    PIDS+=($XVFB_PID)
    for _ in $(seq 1 100); do
        [ -s "$WORK/display" ] && break
        sleep 0.1
    done
    export DISPLAY=:$(head -n 1 "$WORK/display" | tr -d ' \n')
    for _ in $(seq 1 50); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    trayer --edge top --align right --widthtype pixel --width 200 --heighttype pixel --height 30 \
        >/dev/null 2>&1 &
    TRAY_PID=$!
    PIDS+=($TRAY_PID)
    COMP_PID=
    if [ "$1" == compositor ]; then
        xcompmgr >/dev/null 2>&1 &
        COMP_PID=$!
        PIDS+=($COMP_PID)
        sleep 0.5
    fi
}

stop_display() {
    kill $XVFB_PID $TRAY_PID ${COMP_PID:-} 2>/dev/null
    wait $XVFB_PID $TRAY_PID ${COMP_PID:-} 2>/dev/null
}

# A fresh home for every run, as a first-time user's but past the start-up hint, so that what is
# measured is the strip as it runs all day.
fresh_home() {
    local home=$WORK/home.$RANDOM$RANDOM
    mkdir -p "$home/.quillmarch" "$home/runtime"
    chmod 700 "$home/runtime"
    echo '{"hasSeenTutorial": true}' >"$home/.quillmarch/settings.json"
    echo "$home"
}

wait_window() {  # wait_window PID NAME
    for _ in $(seq 1 100); do
        xdotool search --name "^$2\$" >/dev/null 2>&1 && return 0
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Hides the strip as the user does: a left click on the tray icon (trayer hosts the tray; it runs
# through every case, so each pays for it alike). Says whether the strip went away.
hide_strip() {
    local icon="" ix iy iw ih
    for _ in $(seq 1 30); do
        icon=$(xwininfo -root -tree | awk '/trayer/{t=1} t && /[0-9]+x[0-9]+\+/ && !/trayer/ {print $1; exit}')
        [ -n "$icon" ] && break
        sleep 0.2
    done
    [ -n "$icon" ] || return 1
    read -r ix iy iw ih <<<"$(xwininfo -id "$icon" | awk '/Absolute upper-left X/{x=$NF}
        /Absolute upper-left Y/{y=$NF} /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}')"
    xdotool mousemove $((ix + iw / 2)) $((iy + ih / 2)) click 1
    for _ in $(seq 1 20); do
        sleep 0.1
        [ -z "$(xdotool search --onlyvisible --name '^QuillMarch_Overlay$' 2>/dev/null)" ] && return 0
    done
    return 1
}

failed() {  # failed NAME PID: says so, with what the program said, and stops it
    echo "$1 failed"
    { echo "--- $1 did not show its window; its output:"; tail -n 5 "$WORK/out.txt"; } >&2
    kill "$2" 2>/dev/null
    wait "$2" 2>/dev/null
}

# run_case NAME -> one line "name proc% x% comp% rss_kb uss_kb rss_growth_kb", or "name failed ..."
run_case() {
    local name=$1 home pid out
    home=$(fresh_home)
    local env=(HOME="$home" XDG_RUNTIME_DIR="$home/runtime")
    [ -n "$HOUR" ] && env+=(TZ="$(tz_for_hour "$HOUR")")
    case $name in
        idle|hidden) env+=(QUILLMARCH_DETERMINISTIC_MODE=0) ;;
        demo) env+=(QUILLMARCH_DETERMINISTIC_MODE=1) ;;
    esac
    if [ "$name" == bare ]; then
        env "${env[@]}" "$BARE_BIN" >"$WORK/out.txt" 2>&1 &
        pid=$!
        PIDS+=($pid)
        wait_window $pid QuillMarch_BareStrip || { failed $name $pid; return; }
    else
        env -u QUILLMARCH_UI_SCALE -u QUILLMARCH_TIMELINE_SEED -u QT_QPA_PLATFORM \
            "${env[@]}" "$QM_BIN" >"$WORK/out.txt" 2>&1 &
        pid=$!
        PIDS+=($pid)
        wait_window $pid QuillMarch_Overlay || { failed $name $pid; return; }
        if [ "$name" == hidden ] && ! hide_strip; then
            kill $pid; wait $pid 2>/dev/null
            echo "$name failed: the strip did not hide"
            return
        fi
    fi
    sleep "$WARMUP"
    local p0 x0 c0=0 r0 p1 x1 c1=0
    p0=$(cpu_ticks $pid); x0=$(cpu_ticks $XVFB_PID); r0=$(rss_kb $pid)
    [ -n "$COMP_PID" ] && c0=$(cpu_ticks $COMP_PID)
    sleep "$SECONDS_PER_CASE"
    p1=$(cpu_ticks $pid); x1=$(cpu_ticks $XVFB_PID)
    [ -n "$COMP_PID" ] && c1=$(cpu_ticks $COMP_PID)
    out="$name $(awk -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v c=$((c1 - c0)) -v t=$TICKS \
        -v s="$SECONDS_PER_CASE" 'BEGIN{printf "%.2f %.2f %.2f", 100*p/t/s, 100*x/t/s, 100*c/t/s}')"
    out="$out $(rss_kb $pid) $(uss_kb $pid) $(( $(rss_kb $pid) - r0 ))"
    kill $pid
    wait $pid 2>/dev/null
    echo "$out"
}

median() { sort -g | awk '{v[NR] = $1} END{print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

echo "QuillMarch whole-process cost: ${SECONDS_PER_CASE} s per case after ${WARMUP} s warm-up," \
     "median of $REPEAT run(s), local hour ${HOUR:-$(date +%-H)}, $(nproc) cores," \
     "load $(cut -d' ' -f1-3 /proc/loadavg)"
for mode in $MODES; do
    start_display "$mode"
    declare -A P=() X=() C=() R=() U=() G=()
    CASES=(idle demo hidden bare)
    for name in "${CASES[@]}"; do
        : >"$WORK/runs"
        for _ in $(seq 1 "$REPEAT"); do
            # A client now and then fails to reach a busy Xvfb at start-up: try again.
            for _ in 1 2 3; do
                run_case "$name" >"$WORK/run"
                grep -q failed "$WORK/run" || break
            done
            cat "$WORK/run" >>"$WORK/runs"
        done
        if grep -q "failed" "$WORK/runs"; then
            P[$name]=$(awk '{print $2}' "$WORK/runs" | head -n 1)
            continue
        fi
        P[$name]=$(awk '{print $2}' "$WORK/runs" | median)
        X[$name]=$(awk '{print $3}' "$WORK/runs" | median)
        C[$name]=$(awk '{print $4}' "$WORK/runs" | median)
        R[$name]=$(awk '{print $5}' "$WORK/runs" | tail -n 1)
        U[$name]=$(awk '{print $6}' "$WORK/runs" | tail -n 1)
        G[$name]=$(awk '{print $7}' "$WORK/runs" | tail -n 1)
        if [ "$REPEAT" -gt 1 ]; then
            echo "  $mode/$name runs (proc% X%): $(awk '{printf "%s/%s ", $2, $3}' "$WORK/runs")"
        fi
    done
    stop_display
    echo
    if [ "$mode" == compositor ]; then echo "== with a compositing manager (xcompmgr) =="; else
        echo "== without a compositing manager (shape mask) =="; fi
    printf "%-8s %8s %8s %8s %8s %8s %9s %10s %9s %9s\n" case "proc %" "X %" "comp %" \
        "RSS MB" "USS MB" "RSS +kB" "proc/bare" "X/bare" "RSS/bare"
    for name in "${CASES[@]}"; do
        if [ -z "${X[$name]:-}" ]; then
            printf "%-8s %s\n" "$name" "${P[$name]:-failed}"
            continue
        fi
        awk -v n="$name" -v p="${P[$name]}" -v x="${X[$name]}" -v c="${C[$name]}" \
            -v r="${R[$name]}" -v u="${U[$name]}" -v g="${G[$name]}" -v bp="${P[bare]:-0}" \
            -v bx="${X[bare]:-0}" -v br="${R[bare]:-0}" 'BEGIN{
            printf "%-8s %8.2f %8.2f %8.2f %8.1f %8.1f %9d %10s %9s %9s\n", n, p, x, c, r/1024, u/1024, g,
                (bp > 0 ? sprintf("%.2f", p/bp) : "-"), (bx > 0 ? sprintf("%.2f", x/bx) : "-"),
                (br > 0 ? sprintf("%.2f", r/br) : "-")}'
    done
    unset P X C R U G
done
