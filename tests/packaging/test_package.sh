#!/usr/bin/env bash
# The installed files are valid for the desktop and the software centres, and the Debian package
# holds them with the Qt libraries among its computed dependencies.
set -u
BUILD=$1
SOURCE=$2
for tool in desktop-file-validate appstreamcli dpkg-deb dpkg-shlibdeps cpack; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
WORK=$(mktemp -d /tmp/qm-package.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$WORK/root" cmake --install "$BUILD" --prefix /usr >"$WORK/install.txt" ||
    fail "cmake --install: $(cat "$WORK/install.txt")"
root=$WORK/root/usr
for f in bin/quillmarch share/applications/quillmarch.desktop \
    share/metainfo/example.quillmarch.QuillMarch.metainfo.xml \
    share/icons/hicolor/scalable/apps/quillmarch.svg; do
    [ -e "$root/$f" ] || fail "not installed: $f"
done
for size in 16 22 24 32 48 64 128 256 512; do
    icon=$root/share/icons/hicolor/${size}x${size}/apps/quillmarch.png
    [ "$(identify -format '%w %h' "$icon" 2>/dev/null)" == "$size $size" ] || fail "icon $size"
done
desktop-file-validate "$root/share/applications/quillmarch.desktop" || fail "desktop entry"
appstreamcli validate --no-net --pedantic \
    "$root/share/metainfo/example.quillmarch.QuillMarch.metainfo.xml" || fail "metainfo"

(cd "$WORK" && cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/deb" >"$WORK/cpack.txt" 2>&1) ||
    fail "cpack: $(cat "$WORK/cpack.txt")"
deb=$(ls "$WORK"/deb/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no package: $(cat "$WORK/cpack.txt")"
dpkg-deb -c "$deb" >"$WORK/contents.txt"
for f in ./usr/bin/quillmarch ./usr/share/applications/quillmarch.desktop \
    ./usr/share/metainfo/example.quillmarch.QuillMarch.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/quillmarch.png \
    ./usr/share/icons/hicolor/scalable/apps/quillmarch.svg; do
    grep -q " $f\$" "$WORK/contents.txt" || fail "the package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 qt6-qpa-plugins; do
    echo "$depends" | grep -q "$lib" || fail "no $lib among the dependencies: $depends"
done
echo "PASS: $(basename "$deb"): $(grep -c . "$WORK/contents.txt") entries; Depends: $depends"
