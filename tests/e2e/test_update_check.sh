#!/usr/bin/env bash
# The real program looks at the product site's release feed once, 3 s after start-up, naming
# itself QuillMarch/1.3.0, and a newer version shows on the strip; with checkForUpdates false it
# asks nothing. The program runs unchanged, certificate checks and all: the test runs in private
# network and mount namespaces of its own, where the site's name points at a local server (its own
# /etc/hosts) and the only trusted certificate authority is the test's (its own /etc/ssl/certs).
# Nothing outside the namespaces changes.
if [ -z "${QM_IN_NAMESPACE:-}" ]; then
    command -v unshare >/dev/null || { echo "SKIP: unshare is not installed"; exit 77; }
    unshare -rnm true 2>/dev/null || { echo "SKIP: no private namespaces allowed here"; exit 77; }
    QM_IN_NAMESPACE=1 exec unshare -rnm bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
need python3 openssl ip import convert
SITE=${QM_SITE:?QM_SITE must name the site the program was built for}
[[ "$SITE" =~ ^[A-Za-z0-9.-]+$ ]] || { echo "SKIP: the site $SITE has a port or path"; exit 77; }

ip link set lo up
python3 "$QM_SOURCE_DIR/tests/support/feed_server.py" --dir "$WORK/feed" --port 443 \
    --name "$SITE" >"$WORK/server.txt" 2>&1 &
PIDS+=($!)
for _ in $(seq 1 100); do [ -f "$WORK/feed/ports" ] && break; sleep 0.1; done
[ -f "$WORK/feed/ports" ] || fail "the feed server did not start: $(cat "$WORK/server.txt")"
echo "127.0.0.1 $SITE" >"$WORK/hosts"
mount --bind "$WORK/hosts" /etc/hosts
mkdir "$WORK/certs"
cp "$WORK/feed/ca.pem" "$WORK/certs/quillmarch-test-ca.pem"
openssl rehash "$WORK/certs" 2>/dev/null || c_rehash "$WORK/certs" >/dev/null
mount --bind "$WORK/certs" /etc/ssl/certs
start_xvfb 1920x1080
mkdir -p "$HOME/Desktop"
requests() { cat "$WORK/feed/requests.log" 2>/dev/null | grep -c ' /dl/releases.json '; }

# shot NAME: a screenshot of the strip; its PNG becomes $WORK/NAME.png.
shot() {
    rm -f "$HOME"/Desktop/*
    xdotool keydown ctrl+shift+g
    sleep 0.5
    xdotool keyup g shift ctrl
    for _ in $(seq 1 50); do ls "$HOME"/Desktop/quillmarch-*.png >/dev/null 2>&1 && break; sleep 0.1; done
    sleep 0.2
    cp "$(ls "$HOME"/Desktop/quillmarch-*.png | head -n 1)" "$WORK/$1.png" || fail "no screenshot $1"
}
# notice_pixels FILE: pixels of the notice's gold and brown at the strip's top right corner.
notice_pixels() {
    convert "$1" -crop 200x14+1700+5 +repage -alpha off -fx 'r>0.45 && b<0.3 && r-b>0.3 ? 1 : 0' \
        -format '%[fx:round(mean*w*h)]' info:
}

# Asked once, not before 3 s, with the program's name; the notice on the strip.
started=$(date +%s.%N)
start_program
for _ in $(seq 1 200); do [ "$(requests)" != "0" ] && break; sleep 0.1; done
[ "$(requests)" == "1" ] || fail "the feed was asked for $(requests) times"
grep -q "^https /dl/releases.json QuillMarch/1.3.0$" "$WORK/feed/requests.log" ||
    fail "unexpected request: $(cat "$WORK/feed/requests.log")"
after=$(awk -v t0="$started" '{printf "%.1f", $1 - t0; exit}' "$WORK/feed/requests.times")
awk -v a="$after" 'BEGIN{exit !(a >= 3.0)}' || fail "the feed was asked for $after s after the start"
sleep 1.5
shot enabled
quit_program
[ "$(requests)" == "1" ] || fail "the feed was asked for again"

# Switched off: no request at all, and no notice.
mkdir -p "$HOME/.quillmarch"
echo '{"checkForUpdates": false}' >"$HOME/.quillmarch/settings.json"
start_program
sleep 6
shot disabled
quit_program
[ "$(requests)" == "1" ] || fail "checkForUpdates false still asked the feed"
lit=$(notice_pixels "$WORK/enabled.png")
unlit=$(notice_pixels "$WORK/disabled.png")
[ "$lit" -gt $((unlit + 20)) ] ||
    fail "no notice on the strip ($lit gold pixels where it goes, $unlit without the check)"
echo "PASS: asked once, $after s after the start; notice pixels $lit (without the check $unlit)"
