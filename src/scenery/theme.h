#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// One palette: 21 colours and the five pennant colours of the bunting.
struct Palette {
    std::string tent_red, tent_stripe, gold, rope, ground, ground_top, flea, flea_lt, eye_w, pupil,
        blush;
    std::array<std::string, 5> bunting;
    std::string cannon, cannon_dk, wheel, platform, banner_bg, banner_fg, chain, glow, click_ring,
        key_flash;

    // A colour by key name ("gold"); the empty text for an unknown key or for "bunting".
    const std::string& operator[](std::string_view key) const;
};

// The eight palettes, in the order the settings window lists them.
inline constexpr std::array<std::string_view, 8> THEME_NAMES = {
    "classic", "neon", "vintage", "dark", "spring", "summer", "autumn", "winter"};
// The palette of a theme name; an unknown name gives "classic".
const Palette& theme_palette(std::string_view name);

// "spring" for March to May, "summer" June to August, "autumn" September to November, else
// "winter".
std::string_view get_seasonal_theme(int month);

struct TimeOfDayPeriod {
    std::string_view name;
    std::vector<int> hours;
    std::string_view item;
    std::string_view colour;
};
const std::vector<TimeOfDayPeriod>& TIME_OF_DAY();
// The first period holding the hour, or nullptr.
const TimeOfDayPeriod* time_of_day_period(int hour);

}  // namespace qm
