/*
 * Turns a requested size (a token, a number or numeric text) and a UI scale into a Font, and
 * parses, stores or clears the user's scale choice through the settings store.
 */
#include "settings/fonts.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/numeric.h"
#include "base/text.h"

namespace qm {

std::optional<int> font_size_token(std::string_view token) {
    static constexpr std::pair<std::string_view, int> kTokens[] = {
        {"tiny", 6}, {"xs", 8}, {"sm", 9}, {"md", 10}, {"lg", 14}};
    for (const auto& [name, size] : kTokens)
        if (name == token) return size;
    return std::nullopt;
}

Font ui_font(FontSize size, double scale, std::string_view family, std::string_view weight) {
    double base = 9.0;
    if (const double* n = std::get_if<double>(&size)) {
        base = std::isfinite(*n) ? *n : 9.0;
    } else {
        std::string_view t = std::get<std::string_view>(size);
        if (auto tok = font_size_token(t)) {
            base = *tok;
        } else if (auto d = parse_decimal(t)) {
            base = *d;
        }
    }
    // Scales below 1 count as 1, and rounding is half to even: base 10 at scale 1.25 gives 12.5,
    // which rounds to 12.
    double px = round_half_even(base * std::max(1.0, scale));
    px = std::max(px, round_half_even(base));
    return Font{std::string(family), static_cast<int>(px), weight == "bold"};
}

void save_ui_scale_setting(SettingsStore& store, double scale) {
    // Written as a negated comparison so that NaN is rejected along with zero and negatives.
    if (!(scale > 0.0)) return;
    store.update([scale](Settings& s) { s.ui_scale = scale; });
}

void clear_ui_scale_setting(SettingsStore& store) {
    store.update([](Settings& s) {
        if (s.ui_scale->has_value()) s.ui_scale = std::nullopt;
    });
}

std::optional<double> parse_scale_choice(std::string_view choice) {
    std::string t = trim_lower(choice);
    if (t.rfind("auto", 0) == 0) return std::nullopt;
    if (!t.empty() && t.back() == '%') t.pop_back();
    auto v = parse_decimal(t);
    if (!v) return std::nullopt;
    // The percentage becomes a factor and is clamped: "200%" gives 2.0 and then 1.8, "90" gives
    // 0.9 and then 1.0.
    return clamp(*v / 100.0, 1.0, 1.8);
}

}  // namespace qm
