/*
 * Pins the theme data and colour helpers. It covers every palette entry of all eight themes, the
 * order of the theme names, and the fallback for unknown names. It also covers blending two hex
 * colours and the mapping of months to seasonal themes and of hours to time-of-day periods. The
 * palette test walks one 26-row table against each theme in turn, reading either a named key or a
 * slot of the bunting list.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/color.h"
#include "scenery/theme.h"

namespace qm {
namespace {

// Each row carries one colour per theme. Column t belongs to THEME_NAMES[t], so reordering the
// names without reordering every colours array breaks all rows.
TEST(Palette, EveryEntryOfEveryThemeMatchesTheTable) {
    struct Row {
        const char* key;
        int bunting;                         // index into the bunting list, or -1 for a plain key
        std::array<const char*, 8> colours;  // in the order of THEME_NAMES
    };
    const Row table[] = {
        {"tent_red",
         -1,
         {"#CC2222", "#FF0066", "#A0522D", "#8B0000", "#2D8B46", "#FFD700", "#E65100", "#B3E5FC"}},
        {"tent_stripe",
         -1,
         {"#F0E8D0", "#E0FFE0", "#F5F5DC", "#AAAAAA", "#FFB7C5", "#FFF8E1", "#FFCCBC", "#F5F5F5"}},
        {"gold",
         -1,
         {"#FFD700", "#00FF88", "#DAA520", "#CCCCCC", "#F0E68C", "#FFD700", "#F9A825", "#C0C0C0"}},
        {"rope",
         -1,
         {"#C8A86E", "#AA66FF", "#BDB76B", "#777777", "#8FBC8F", "#DEB887", "#A1887F", "#90A4AE"}},
        {"ground",
         -1,
         {"#5C3A1E", "#1A0033", "#4A3728", "#1A1A1A", "#3B6B3B", "#C68642", "#4E342E", "#37474F"}},
        {"ground_top",
         -1,
         {"#7A4E2D", "#2A0055", "#6B5340", "#2A2A2A", "#4A8B4A", "#D49A5A", "#5D4037", "#455A64"}},
        {"flea",
         -1,
         {"#2D1810", "#110022", "#3B2F2F", "#222222", "#2D1810", "#2D1810", "#2D1810", "#263238"}},
        {"flea_lt",
         -1,
         {"#4A3020", "#220044", "#5C4033", "#333333", "#4A3020", "#4A3020", "#4A3020", "#37474F"}},
        {"eye_w",
         -1,
         {"#FFFFFF", "#FFFFFF", "#FFFFF0", "#DDDDDD", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF"}},
        {"pupil",
         -1,
         {"#000000", "#000000", "#1A1A1A", "#000000", "#000000", "#000000", "#000000", "#000000"}},
        {"blush",
         -1,
         {"#E88888", "#FF66AA", "#D2691E", "#AA6666", "#FFB7C5", "#FF7043", "#D84315", "#CE93D8"}},
        {"bunting",
         0,
         {"#E63946", "#FF0066", "#A0522D", "#AA3333", "#FF69B4", "#FF6F00", "#BF360C", "#81D4FA"}},
        {"bunting",
         1,
         {"#457B9D", "#00CCFF", "#8B7355", "#5577AA", "#98FB98", "#4FC3F7", "#F9A825", "#B3E5FC"}},
        {"bunting",
         2,
         {"#F4A261", "#FFFF00", "#CD853F", "#AA8844", "#FFD700", "#FFD700", "#E65100", "#C0C0C0"}},
        {"bunting",
         3,
         {"#2A9D8F", "#00FF88", "#BC8F8F", "#448877", "#87CEEB", "#FF4081", "#FF6F00", "#E1BEE7"}},
        {"bunting",
         4,
         {"#E9C46A", "#FF6600", "#D2B48C", "#AA9944", "#DDA0DD", "#00E676", "#DD2C00", "#80CBC4"}},
        {"cannon",
         -1,
         {"#4A4A4A", "#3A3A5A", "#5C5040", "#444444", "#556B2F", "#5D4037", "#5D4037", "#546E7A"}},
        {"cannon_dk",
         -1,
         {"#333333", "#222244", "#3E3428", "#2A2A2A", "#3B4B1F", "#3E2723", "#3E2723", "#37474F"}},
        {"wheel",
         -1,
         {"#8B7355", "#6655AA", "#8B7D6B", "#555555", "#6B8E23", "#8D6E63", "#795548", "#78909C"}},
        {"platform",
         -1,
         {"#6B4226", "#3A2266", "#6B5B4A", "#3A3A3A", "#4A7023", "#6D4C41", "#4E342E", "#455A64"}},
        {"banner_bg",
         -1,
         {"#8B0000", "#220044", "#5C1A0A", "#2A0000", "#2E7D32", "#E65100", "#BF360C", "#1A237E"}},
        {"banner_fg",
         -1,
         {"#FFD700", "#00FF88", "#DAA520", "#CCCCCC", "#F0E68C", "#FFF8E1", "#F9A825", "#E3F2FD"}},
        {"chain",
         -1,
         {"#8B7355", "#6655AA", "#8B7D6B", "#555555", "#6B8E23", "#8D6E63", "#795548", "#78909C"}},
        {"glow",
         -1,
         {"#FFE47A", "#00FFCC", "#FAEBD7", "#888888", "#FFFACD", "#FFECB3", "#FFE0B2", "#E1F5FE"}},
        {"click_ring",
         -1,
         {"#FFAA00", "#FF00FF", "#DAA520", "#888888", "#FFD700", "#FF9800", "#FF6D00", "#64B5F6"}},
        {"key_flash",
         -1,
         {"#FFFFAA", "#CCFFCC", "#FFFACD", "#AAAAAA", "#FFFFCC", "#FFF9C4", "#FFF3E0", "#E3F2FD"}},
    };
    ASSERT_EQ(std::size(table), 26u);  // 21 keys and the five bunting colours
    // The outer loop runs over every theme and the inner one over every row, so each of the 8 × 26
    // cells is checked.
    for (std::size_t t = 0; t < THEME_NAMES.size(); ++t) {
        const Palette& palette = theme_palette(THEME_NAMES[t]);
        for (const Row& row : table) {
            // A plain key is read through the palette's subscript by name. A bunting row indexes
            // the bunting list instead, with the index cast to size_t.
            const std::string& got = row.bunting < 0
                                         ? palette[row.key]
                                         : palette.bunting[static_cast<std::size_t>(row.bunting)];
            // The message names the theme, the key and the bunting index (−1 for a plain key), so
            // one failing cell is enough to find it.
            EXPECT_EQ(got, row.colours[t]) << THEME_NAMES[t] << " " << row.key << row.bunting;
        }
    }
}

// THEME_NAMES must keep this exact order, because the palette table above is laid out by it.
TEST(Palette, ThemesListedInTheSettingsOrderAndUnknownNamesGiveClassic) {
    EXPECT_EQ(THEME_NAMES,
              (std::array<std::string_view, 8>{"classic", "neon", "vintage", "dark", "spring",
                                               "summer", "autumn", "winter"}));
    // Only "neon" must yield neon's tent_red. "plaid", the empty name and "Classic" all come back
    // with the classic value.
    for (const char* name : {"neon", "plaid", "", "Classic"})
        EXPECT_EQ(theme_palette(name).tent_red, std::string(name) == "neon" ? "#FF0066" : "#CC2222")
            << name;
}

// Each channel is c1 + (c2 − c1) × t with t held to [0, 1], and the fraction is dropped. For
// example, d7→e4 at 0.5 is 215 + 6.5 = 221.5, which becomes 221 = dd. The output is always
// lower-case hex.
TEST(Blend, MixesEachComponentAndTruncates) {
    struct Case {
        const char *c1, *c2;
        double t;
        const char* want;
    };
    const Case cases[] = {
        {"#000000", "#FFFFFF", 0.5, "#7f7f7f"},  // 127.5 truncates to 127
        {"#FFD700", "#000000", 0.0, "#ffd700"},  // unchanged but in lower case
        {"#000000", "#FFFFFF", 1.0, "#ffffff"},
        {"#FF0000", "#0000FF", 0.25, "#bf003f"},  // 191.25 and 63.75
        {"#ffd700", "#FFE47A", 0.5, "#ffdd3d"},   // digits of either case
        {"#5C3A1E", "#FFD700", -0.5, "#5c3a1e"},  // clamped to 0
        {"#5C3A1E", "#FFD700", 2.0, "#ffd700"},   // clamped to 1
        {"red", "#FFFFFF", 0.5, "#7f7f7f"},       // unreadable text counts as black
    };
    for (const Case& c : cases)
        EXPECT_EQ(blend(c.c1, c.c2, c.t), c.want) << c.c1 << " " << c.c2 << " " << c.t;
}

// Month m is 1-based and indexes the table at m − 1. December, January and February give winter,
// March–May spring, June–August summer and September–November autumn.
TEST(Season, ThemeFollowsTheMonth) {
    const char* by_month[] = {"winter", "winter", "spring", "spring", "spring", "summer",
                              "summer", "summer", "autumn", "autumn", "autumn", "winter"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(get_seasonal_theme(m), by_month[m - 1]) << m;
}

// time_of_day_period returns a pointer that is null for hours outside every period, shown as "" in
// the table. Hours 5, 10, 11, 14–16, 20 and 21 fall in no period, and late night wraps from 22
// through 4.
TEST(TimeOfDay, EveryHourFindsItsPeriod) {
    const char* by_hour[24] = {"latenight", "latenight", "latenight", "latenight", "latenight",
                               "",          "morning",   "morning",   "morning",   "morning",
                               "",          "",          "midday",    "midday",    "",
                               "",          "",          "evening",   "evening",   "evening",
                               "",          "",          "latenight", "latenight"};
    for (int h = 0; h < 24; ++h) {
        const TimeOfDayPeriod* p = time_of_day_period(h);
        // Mapping null to "" lets one table check both the hours that have a period and those that
        // have none.
        EXPECT_EQ(p ? p->name : "", by_hour[h]) << h;
    }
    // Beyond the names, the period carries an item and a colour, checked here for one hour of each
    // period.
    const TimeOfDayPeriod* evening = time_of_day_period(18);
    ASSERT_NE(evening, nullptr);
    EXPECT_EQ(evening->item, "lantern");
    EXPECT_EQ(evening->colour, "#FF8C00");
    EXPECT_EQ(time_of_day_period(23)->colour, "#FFD700");
    EXPECT_EQ(time_of_day_period(7)->item, "coffee");
    EXPECT_EQ(time_of_day_period(12)->item, "sandwich");
}

}  // namespace
}  // namespace qm
