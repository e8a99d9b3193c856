#!/usr/bin/env bash
# The settings window with the real program under Xvfb: the settings button opens one window
# beside the strip's right end, "Save" writes every key and keeps an autostart entry that exists,
# an unticked "Start at login" removes it, and a saved edge "top" moves the strip at once.
source "$(dirname "$0")/lib.sh"
need import
start_xvfb 1920x1080
mkdir -p "$HOME/.config/autostart"
echo "[Desktop Entry]" >"$HOME/.config/autostart/QuillMarch.desktop"
start_program
sleep 0.5

settings_window() { xdotool search --onlyvisible --name '^QuillMarch Settings$' 2>/dev/null; }
open_settings() {  # clicks the strip's settings button; sets WX WY to the window's corner
    xdotool mousemove "$1" "$2" click 1
    for _ in $(seq 1 30); do [ -n "$(settings_window)" ] && break; sleep 0.1; done
    [ "$(settings_window | wc -l)" -eq 1 ] || fail "$(settings_window | wc -l) settings windows"
    sleep 0.3
    read -r WX WY WW WH <<<"$(geometry_of "$(settings_window)")"
}
click_at() { xdotool mousemove $((WX + $1)) $((WY + $2)) click 1; sleep 0.4; }
SAVE="88 502" APPEARANCE="173 21" ADVANCED="258 21" START_AT_LOGIN="25 51" POSITION="392 413"

# 1. One window, above the strip at the bottom edge, 12 pixels from the screen's right edge.
open_settings 1877 865
[ $((WX + WW)) -eq 1908 ] || fail "the window's right end at $((WX + WW))"
[ $((WY + WH)) -le 850 ] || fail "the window reaches down to $((WY + WH))"
open_settings 1877 865  # a second click raises the same window

# 2. Save with nothing changed: every key, the autostart entry kept and made a real one.
click_at $SAVE
[ -z "$(settings_window)" ] || fail "Save left the window open"
for key in autoSeasonal autoStart backgroundColor backgroundGradientBottom backgroundGradientTop \
    backgroundMode checkForUpdates circusWidth deterministicMode deterministicSeed edge \
    enabledActs monitorIndex rotationIntervalMinutes soundEnabled soundVolume theme \
    visibleActCount; do
    grep -q "\"$key\":" "$HOME/.quillmarch/settings.json" || fail "no $key after Save"
done
grep -q '^Exec=' "$HOME/.config/autostart/QuillMarch.desktop" || fail "the autostart entry is gone"

# 3. "Start at login" unticked: Save removes the entry.
open_settings 1877 865
click_at $ADVANCED
click_at $START_AT_LOGIN
click_at $SAVE
[ ! -e "$HOME/.config/autostart/QuillMarch.desktop" ] || fail "the autostart entry stayed"
grep -q '"autoStart": false' "$HOME/.quillmarch/settings.json" || fail "autoStart not stored"

# 4. Position "top": the strip moves to y 0 at once, the window opens below it.
open_settings 1877 865
click_at $APPEARANCE
click_at $POSITION
xdotool key Down Return
sleep 0.3
click_at $SAVE
[ "$(window_geometry)" == "0 0 1920 150" ] || fail "after saving top: $(window_geometry)"
grep -q '"edge": "top"' "$HOME/.quillmarch/settings.json" || fail "edge not stored"
open_settings 1877 15
[ "$WY" -ge 150 ] || fail "the window at y $WY overlaps the strip at the top"
quit_program
echo "PASS: settings window opens, saves, applies the edge and switches autostart"
