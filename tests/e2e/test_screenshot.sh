#!/usr/bin/env bash
# Ctrl+Shift+G anywhere on the desktop puts the strip on the user's desktop folder as PostScript
# and PNG and flashes the strip white; without a desktop folder nothing is written or created.
source "$(dirname "$0")/lib.sh"
need import convert identify
start_xvfb 1920x1080
mkdir -p "$HOME/Desktop"
start_program
sleep 1

# brightness: the mean grey level (0..255) of a band of the strip's sky, where the screen's black
# root window shows through until the flash covers it.
brightness() {
    import -window root -crop 400x20+200+860 +repage "$WORK/band.png" 2>/dev/null
    convert "$WORK/band.png" -colorspace gray -format '%[fx:round(255*mean)]' info:
}
before=$(brightness)
xdotool keydown ctrl+shift+g
sleep 0.15
during=$(brightness)
sleep 0.15
xdotool keyup g shift ctrl
sleep 1
after=$(brightness)
[ "$during" -gt $((before + 40)) ] || fail "no white flash: brightness $before, $during during, $after after"
[ "$after" -lt $((during - 40)) ] || fail "the flash did not end: brightness $during, then $after"

shopt -s nullglob
ps_files=("$HOME"/Desktop/quillmarch-*.ps)
png_files=("$HOME"/Desktop/quillmarch-*.png)
[ ${#ps_files[@]} -eq 1 ] && [ ${#png_files[@]} -eq 1 ] ||
    fail "expected one .ps and one .png: $(ls -a "$HOME/Desktop")"
[ "${ps_files[0]%.ps}" == "${png_files[0]%.png}" ] || fail "the two files have different names"
[[ "$(basename "${ps_files[0]}")" =~ ^quillmarch-[0-9]{8}-[0-9]{6}\.ps$ ]] || fail "name ${ps_files[0]}"
[ "$(ls -A "$HOME/Desktop" | wc -l)" -eq 2 ] || fail "more than the two files: $(ls -a "$HOME/Desktop")"
head -c 23 "${ps_files[0]}" | grep -q '^%!PS-Adobe-3.0' || fail "not PostScript"
read -r w h alpha < <(identify -format '%w %h %A\n' "${png_files[0]}")
[ "$w $h" == "1920 150" ] || fail "the PNG is ${w}x$h, not the strip's 1920x150"
[ "$alpha" != "False" ] && [ "$alpha" != "Undefined" ] || fail "the PNG has no alpha channel ($alpha)"
corner=$(convert "${png_files[0]}" -format '%[fx:round(255*p{2,2}.a)]' info:)
[ "$corner" == "0" ] || fail "the PNG is not see-through where the strip is empty (alpha $corner)"

# Without a desktop folder the screenshot fails and creates nothing.
rm -rf "$HOME/Desktop"
xdotool keydown ctrl+shift+g
sleep 0.3
xdotool keyup g shift ctrl
sleep 0.5
[ -e "$HOME/Desktop" ] && fail "a missing desktop folder was created"
quit_program
echo "PASS: flash $before -> $during -> $after, $(basename "${png_files[0]}")"
