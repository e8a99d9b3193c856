#!/usr/bin/env bash
# With sound on, a click plays the cannon through the sound server: a recording of a null sink's
# monitor holds one sound of about 50 ms, and the tick of a key pressed at the same moment is
# refused, neither queued behind the cannon nor cutting it off. A sound server that hangs
# silences the show but never stops it.
source "$(dirname "$0")/lib.sh"
need pulseaudio pactl parec sox

# A server of our own, found through this test's runtime folder only.
export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit -n --use-pid-file=yes \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=ci_sink norewinds=1" >"$WORK/pulse.txt" 2>&1 ||
    { echo "SKIP: PulseAudio does not start here"; cat "$WORK/pulse.txt"; exit 77; }
for _ in $(seq 1 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
PULSE_PID=$(cat "$XDG_RUNTIME_DIR/pulse/pid" 2>/dev/null)
[ -n "$PULSE_PID" ] && PIDS+=("$PULSE_PID")
pactl info >/dev/null 2>&1 || { echo "SKIP: PulseAudio does not answer here"; exit 77; }
pactl set-default-sink ci_sink

start_xvfb 1920x1080

# Sound adds nothing to standard output: the banner is all there is.
banner_only() {
    printf '\n  ** QuillMarch is starting! **\n     Your typing & mouse activity winds the circus.\n     Clicks = EXPLOSIONS. Keys = energy bursts.\n     Press  Ctrl + Shift + Q  to quit (or use the X button).\n\n' |
        cmp -s - "$WORK/out.txt" || fail "standard output carries more than the banner"
}
mkdir -p "$HOME/.quillmarch"
# Only acts that stay silent at low energy perform: the trapeze's spring or the juggler's catch
# would sound inside the listening window.
echo '{"soundEnabled": true, "soundVolume": 1.0, "enabledActs": ["tightrope", "cannon", "unicycle"]}' \
    >"$HOME/.quillmarch/settings.json"
export QUILLMARCH_TEST_REPORT=$WORK/report.json
xdotool mousemove 960 300
start_program
# The quiet start hums once (200 ms); let it end before listening.
sleep 1.0

parec -d ci_sink.monitor --latency-msec=20 --rate=22050 --channels=1 --format=s16le \
    --file-format=wav "$WORK/heard.wav" &
REC=$!
PIDS+=($REC)
sleep 0.7
# Button and key go down together: the cannon starts, the tick arrives while it plays.
xdotool mousedown 1 keydown a
sleep 0.1
xdotool mouseup 1 keyup a
sleep 1.0
kill -INT $REC
wait $REC 2>/dev/null
quit_program
banner_only

clicks=$(sed -n 's/.*"clicks":\([0-9]*\).*/\1/p' "$WORK/report.json")
keys=$(sed -n 's/.*"keys":\([0-9]*\).*/\1/p' "$WORK/report.json")
[ "$clicks" == "1" ] || fail "the show saw $clicks clicks, not 1"
[ "${keys:-0}" -ge 1 ] || fail "the show saw no key, so no tick was asked for"

# Stretches of sound above 1 % of full scale, as "start length" in milliseconds; gaps shorter
# than 10 ms do not split a stretch.
sox "$WORK/heard.wav" -t dat - | awk '
    /^;/ { next }
    { v = $2 < 0 ? -$2 : $2; if (v > peak) peak = v
      if (v > 0.01) {
          if (on && $1 - last > 0.010) { printf "%d %d\n", first * 1000, (last - first) * 1000; on = 0 }
          if (!on) { first = $1; on = 1 }
          last = $1 } }
    END { if (on) printf "%d %d\n", first * 1000, (last - first) * 1000; printf "peak %.2f\n", peak }' \
    >"$WORK/bursts.txt"
peak=$(awk '/^peak/{print $2}' "$WORK/bursts.txt")
sounds=$(grep -vc '^peak' "$WORK/bursts.txt")
ms=$(awk '!/^peak/{print $2}' "$WORK/bursts.txt" | head -n 1)
[ "$sounds" == "1" ] || fail "heard $sounds sounds, not 1: $(tr '\n' ' ' <"$WORK/bursts.txt")"
awk -v p="$peak" 'BEGIN{exit !(p > 0.3)}' || fail "nothing loud was heard (peak $peak)"
# The cannon lasts 50 ms and fades out: 35 to 60 ms above 1 %. A tick queued behind it would
# make at least 65 ms; one cutting it off, less.
[ "$ms" -ge 35 ] && [ "$ms" -le 60 ] || fail "heard ${ms} ms of sound, not one cannon"

# A server that stops answering: the show starts, reacts and quits as usual, in silence.
kill -STOP "$PULSE_PID"
: >"$WORK/report.json"
started=$(date +%s%N)
start_program
xdotool click 1
sleep 0.5
quit_program
kill -CONT "$PULSE_PID"
took=$(( ($(date +%s%N) - started) / 1000000 ))
clicks=$(sed -n 's/.*"clicks":\([0-9]*\).*/\1/p' "$WORK/report.json")
[ "$clicks" == "1" ] || fail "with a stuck server the show saw $clicks clicks, not 1"
banner_only
echo "PASS: one cannon heard (${ms} ms), the tick refused; a stuck server cost nothing (${took} ms from start to exit)"
