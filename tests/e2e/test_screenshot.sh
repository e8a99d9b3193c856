#!/usr/bin/env bash
# Ctrl+Shift+G anywhere on the desktop puts the strip on the user's desktop folder as PostScript
# and PNG and flashes the strip white; without a desktop folder nothing is written or created.
source "$(dirname "$0")/lib.sh"
need python3 convert identify
start_xvfb 1920x1080
mkdir -p "$HOME/Desktop"
start_program
sleep 1

# The whole strip (1920 x 150 at the bottom, above the taskbar allowance): its darkest and
# brightest mean grey level (0..255) over a while. The flash whitens it by half.
band() {
    python3 "$QM_SOURCE_DIR/tests/support/sample_band.py" 0 850 1920 150 "$1"
}
read -r before_lo before_hi < <(band 0.5)
band 4 >"$WORK/band.txt" &
sampler=$!
sleep 0.2
# Held for two seconds: one screenshot each second, each flashing for half of it.
xdotool keydown ctrl+shift+g
sleep 2
xdotool keyup g shift ctrl
wait $sampler
read -r lo hi <"$WORK/band.txt"
[ "${hi:-0}" -gt $((before_hi + 40)) ] || fail "no white flash: band $before_lo..$before_hi, then $lo..$hi; $(ls "$HOME/Desktop")"
sleep 1
read -r after_lo after_hi < <(band 0.5)
[ "$after_hi" -lt $((hi - 40)) ] || fail "the flash did not end: band at $after_lo..$after_hi"

shopt -s nullglob
ps_files=("$HOME"/Desktop/quillmarch-*.ps)
png_files=("$HOME"/Desktop/quillmarch-*.png)
# Two pairs, give or take one: the clock of the frames is not the clock of the sleep.
[ ${#ps_files[@]} -ge 1 ] && [ ${#ps_files[@]} -le 3 ] ||
    fail "not one screenshot a second: $(ls -a "$HOME/Desktop")"
for ps in "${ps_files[@]}"; do
    [[ "$(basename "$ps")" =~ ^quillmarch-[0-9]{8}-[0-9]{6}\.ps$ ]] || fail "name $ps"
    [ -f "${ps%.ps}.png" ] || fail "no PNG beside $ps"
done
[ "$(ls -A "$HOME/Desktop" | wc -l)" -eq $((2 * ${#ps_files[@]})) ] ||
    fail "more than the screenshots' files: $(ls -a "$HOME/Desktop")"
head -c 23 "${ps_files[0]}" | grep -q '^%!PS-Adobe-3.0' || fail "not PostScript"
read -r w h alpha < <(identify -format '%w %h %A\n' "${png_files[0]}")
[ "$w $h" == "1920 150" ] || fail "the PNG is ${w}x$h, not the strip's 1920x150"
[ "$alpha" != "False" ] && [ "$alpha" != "Undefined" ] || fail "the PNG has no alpha channel ($alpha)"
# See-through where the strip is: the sky between the tents shows the desktop (fully by day, through
# the night tint after dark).
least=$(convert "${png_files[0]}" -alpha extract -format '%[fx:round(255*minima)]' info:)
[ "$least" -lt 255 ] || fail "the PNG is opaque everywhere"

# Without a desktop folder the screenshot fails and creates nothing.
rm -rf "$HOME/Desktop"
xdotool keydown ctrl+shift+g
sleep 0.3
xdotool keyup g shift ctrl
sleep 0.5
[ -e "$HOME/Desktop" ] && fail "a missing desktop folder was created"
quit_program
echo "PASS: least alpha $least; band $before_lo..$before_hi, $lo..$hi with the flash, $after_lo..$after_hi after; $(basename "${png_files[0]}")"
