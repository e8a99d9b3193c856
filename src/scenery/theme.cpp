/*
 * Builds the eight theme palettes from a colour table and answers colour lookups by theme name, by
 * key, by month and by hour. The table has one row per colour and one column per theme, in
 * THEME_NAMES order. build_palettes turns the columns into Palette values, and palettes() keeps
 * them in a function-local static built on first use. theme_palette and Palette::operator[] return
 * references into that storage, or to a static empty string, so the results stay valid for the
 * rest of the program.
 */
#include "scenery/theme.h"

#include <cmath>
#include <cstdio>

#include "base/color.h"

namespace qm {

namespace {

// Rows as in the palette table; columns classic, neon, vintage, dark, spring, summer, autumn,
// winter.
using Row = std::array<const char*, 8>;
// Every row is indexed by theme position. Adding a theme therefore needs a new entry at the same
// index in every row and in THEME_NAMES.
struct PaletteRows {
    Row tent_red{"#CC2222", "#FF0066", "#A0522D", "#8B0000",
                 "#2D8B46", "#FFD700", "#E65100", "#B3E5FC"};
    Row tent_stripe{"#F0E8D0", "#E0FFE0", "#F5F5DC", "#AAAAAA",
                    "#FFB7C5", "#FFF8E1", "#FFCCBC", "#F5F5F5"};
    Row gold{"#FFD700", "#00FF88", "#DAA520", "#CCCCCC",
             "#F0E68C", "#FFD700", "#F9A825", "#C0C0C0"};
    Row rope{"#C8A86E", "#AA66FF", "#BDB76B", "#777777",
             "#8FBC8F", "#DEB887", "#A1887F", "#90A4AE"};
    Row ground{"#5C3A1E", "#1A0033", "#4A3728", "#1A1A1A",
               "#3B6B3B", "#C68642", "#4E342E", "#37474F"};
    Row ground_top{"#7A4E2D", "#2A0055", "#6B5340", "#2A2A2A",
                   "#4A8B4A", "#D49A5A", "#5D4037", "#455A64"};
    Row flea{"#2D1810", "#110022", "#3B2F2F", "#222222",
             "#2D1810", "#2D1810", "#2D1810", "#263238"};
    Row flea_lt{"#4A3020", "#220044", "#5C4033", "#333333",
                "#4A3020", "#4A3020", "#4A3020", "#37474F"};
    Row eye_w{"#FFFFFF", "#FFFFFF", "#FFFFF0", "#DDDDDD",
              "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF"};
    Row pupil{"#000000", "#000000", "#1A1A1A", "#000000",
              "#000000", "#000000", "#000000", "#000000"};
    Row blush{"#E88888", "#FF66AA", "#D2691E", "#AA6666",
              "#FFB7C5", "#FF7043", "#D84315", "#CE93D8"};
    Row bunting1{"#E63946", "#FF0066", "#A0522D", "#AA3333",
                 "#FF69B4", "#FF6F00", "#BF360C", "#81D4FA"};
    Row bunting2{"#457B9D", "#00CCFF", "#8B7355", "#5577AA",
                 "#98FB98", "#4FC3F7", "#F9A825", "#B3E5FC"};
    Row bunting3{"#F4A261", "#FFFF00", "#CD853F", "#AA8844",
                 "#FFD700", "#FFD700", "#E65100", "#C0C0C0"};
    Row bunting4{"#2A9D8F", "#00FF88", "#BC8F8F", "#448877",
                 "#87CEEB", "#FF4081", "#FF6F00", "#E1BEE7"};
    Row bunting5{"#E9C46A", "#FF6600", "#D2B48C", "#AA9944",
                 "#DDA0DD", "#00E676", "#DD2C00", "#80CBC4"};
    Row cannon{"#4A4A4A", "#3A3A5A", "#5C5040", "#444444",
               "#556B2F", "#5D4037", "#5D4037", "#546E7A"};
    Row cannon_dk{"#333333", "#222244", "#3E3428", "#2A2A2A",
                  "#3B4B1F", "#3E2723", "#3E2723", "#37474F"};
    Row wheel{"#8B7355", "#6655AA", "#8B7D6B", "#555555",
              "#6B8E23", "#8D6E63", "#795548", "#78909C"};
    Row platform{"#6B4226", "#3A2266", "#6B5B4A", "#3A3A3A",
                 "#4A7023", "#6D4C41", "#4E342E", "#455A64"};
    Row banner_bg{"#8B0000", "#220044", "#5C1A0A", "#2A0000",
                  "#2E7D32", "#E65100", "#BF360C", "#1A237E"};
    Row banner_fg{"#FFD700", "#00FF88", "#DAA520", "#CCCCCC",
                  "#F0E68C", "#FFF8E1", "#F9A825", "#E3F2FD"};
    Row chain{"#8B7355", "#6655AA", "#8B7D6B", "#555555",
              "#6B8E23", "#8D6E63", "#795548", "#78909C"};
    Row glow{"#FFE47A", "#00FFCC", "#FAEBD7", "#888888",
             "#FFFACD", "#FFECB3", "#FFE0B2", "#E1F5FE"};
    Row click_ring{"#FFAA00", "#FF00FF", "#DAA520", "#888888",
                   "#FFD700", "#FF9800", "#FF6D00", "#64B5F6"};
    Row key_flash{"#FFFFAA", "#CCFFCC", "#FFFACD", "#AAAAAA",
                  "#FFFFCC", "#FFF9C4", "#FFF3E0", "#E3F2FD"};
};

// Column i of every row becomes palette i. The five bunting rows fill the bunting array in order,
// from first to fifth.
std::array<Palette, 8> build_palettes() {
    const PaletteRows t;
    std::array<Palette, 8> out;
    for (std::size_t i = 0; i < 8; ++i) {
        Palette& p = out[i];
        p.tent_red = t.tent_red[i], p.tent_stripe = t.tent_stripe[i], p.gold = t.gold[i];
        p.rope = t.rope[i], p.ground = t.ground[i], p.ground_top = t.ground_top[i];
        p.flea = t.flea[i], p.flea_lt = t.flea_lt[i], p.eye_w = t.eye_w[i], p.pupil = t.pupil[i];
        p.blush = t.blush[i];
        p.bunting = {t.bunting1[i], t.bunting2[i], t.bunting3[i], t.bunting4[i], t.bunting5[i]};
        p.cannon = t.cannon[i], p.cannon_dk = t.cannon_dk[i], p.wheel = t.wheel[i];
        p.platform = t.platform[i], p.banner_bg = t.banner_bg[i], p.banner_fg = t.banner_fg[i];
        p.chain = t.chain[i], p.glow = t.glow[i], p.click_ring = t.click_ring[i];
        p.key_flash = t.key_flash[i];
    }
    return out;
}

// Built once on the first call; C++ makes the initialisation of a function-local static
// thread-safe.
const std::array<Palette, 8>& palettes() {
    static const std::array<Palette, 8> all = build_palettes();
    return all;
}

}  // namespace

// Searches the 21 names one by one. bunting is not listed, so "bunting" and any unknown key return
// the shared empty string. A found colour is returned by reference into this palette.
const std::string& Palette::operator[](std::string_view key) const {
    // Static, so the reference returned for an unknown key stays valid after the call.
    static const std::string none;
    const std::pair<std::string_view, const std::string Palette::*> fields[] = {
        {"tent_red", &Palette::tent_red},   {"tent_stripe", &Palette::tent_stripe},
        {"gold", &Palette::gold},           {"rope", &Palette::rope},
        {"ground", &Palette::ground},       {"ground_top", &Palette::ground_top},
        {"flea", &Palette::flea},           {"flea_lt", &Palette::flea_lt},
        {"eye_w", &Palette::eye_w},         {"pupil", &Palette::pupil},
        {"blush", &Palette::blush},         {"cannon", &Palette::cannon},
        {"cannon_dk", &Palette::cannon_dk}, {"wheel", &Palette::wheel},
        {"platform", &Palette::platform},   {"banner_bg", &Palette::banner_bg},
        {"banner_fg", &Palette::banner_fg}, {"chain", &Palette::chain},
        {"glow", &Palette::glow},           {"click_ring", &Palette::click_ring},
        {"key_flash", &Palette::key_flash},
    };
    for (const auto& [name, member] : fields)
        if (name == key) return this->*member;
    return none;
}

// A name's index in THEME_NAMES is its palette's index. An unmatched name, including an empty one,
// falls back to index 0, the classic palette.
const Palette& theme_palette(std::string_view name) {
    for (std::size_t i = 0; i < THEME_NAMES.size(); ++i)
        if (THEME_NAMES[i] == name) return palettes()[i];
    return palettes()[0];
}

// Month 12, 1 and 2 give winter, and so does any value outside 1..12, such as 0 or 13.
std::string_view get_seasonal_theme(int month) {
    if (month >= 3 && month <= 5) return "spring";
    if (month >= 6 && month <= 8) return "summer";
    if (month >= 9 && month <= 11) return "autumn";
    return "winter";
}

// Hours are listed one by one, so hours in no list, such as 5, 10, 14 or 20, have no period.
// latenight crosses midnight by listing 0 to 4 after 22 and 23.
const std::vector<TimeOfDayPeriod>& TIME_OF_DAY() {
    static const std::vector<TimeOfDayPeriod> table = {
        {"morning", {6, 7, 8, 9}, "coffee", "#8B4513"},
        {"midday", {12, 13}, "sandwich", "#DAA520"},
        {"evening", {17, 18, 19}, "lantern", "#FF8C00"},
        {"latenight", {22, 23, 0, 1, 2, 3, 4}, "lantern", "#FFD700"},
    };
    return table;
}

// Periods are checked in table order and the first match wins. No hour appears in two lists, so
// the order does not change the result.
const TimeOfDayPeriod* time_of_day_period(int hour) {
    for (const auto& p : TIME_OF_DAY())
        for (int h : p.hours)
            if (h == hour) return &p;
    return nullptr;
}

}  // namespace qm
