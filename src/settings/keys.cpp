/*
 * Holds the table of every settings key with its expected kind, default and rule, and typed
 * readers that take one key from a JSON settings map. A plain reader returns nothing unless the
 * value has the right JSON type (and, for Colour keys, the #RRGGBB form). The *_or forms fall back
 * to the table's default, or to false, 0, 0.0 or empty text when the default is null or the key is
 * unknown. parse_seed_value reuses the integer reader, so numeric seeds follow the same truncation
 * and range rules.
 */
#include "settings/keys.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/color.h"

namespace qm {

namespace {

// Built once on first use. The array length must equal the entries listed: more would not compile,
// and fewer would leave entries with empty names. The rule texts are not read by any function in
// this file.
const std::array<SettingKey, 23>& table() {
    static const std::array<SettingKey, 23> keys = {{
        {"autoSeasonal", KeyKind::Boolean, false, "true: the palette follows the month"},
        {"autoStart", KeyKind::Boolean, nullptr, "never read; the start-up script decides"},
        {"backgroundColor", KeyKind::Colour, "#1A0A04", "fill of the solid background"},
        {"backgroundGradientBottom", KeyKind::Colour, "#0A0400", "bottom of the gradient"},
        {"backgroundGradientTop", KeyKind::Colour, "#2A1A0A", "top of the gradient"},
        {"backgroundMode", KeyKind::Text, "transparent",
         "\"solid\" or \"gradient\"; anything else draws no background"},
        {"checkForUpdates", KeyKind::Boolean, true, "true: one update check after start-up"},
        {"circusWidth", KeyKind::Integer, 0, "0 or less: screen width; else clamped to 800 .."},
        {"deterministicMode", KeyKind::Boolean, false, "demo mode, unless the environment says"},
        {"deterministicSeed", KeyKind::Integer, 424242, "demo seed; unreadable gives 424242"},
        {"edge", KeyKind::Text, "bottom", "\"top\" or anything else (above the taskbar)"},
        {"enabledActs", KeyKind::NameList,
         json::array({"tightrope", "trapeze", "cannon", "strongflea", "unicycle", "juggling",
                      "firebreather"}),
         "unknown names dropped; fewer than 3 left gives all seven"},
        {"firstRunDate", KeyKind::Text, nullptr, "YYYY-MM-DD; written once at the first start"},
        {"hasSeenTutorial", KeyKind::Boolean, false, "false: the hint shows at start-up"},
        {"monitorIndex", KeyKind::Integer, 0, "0 primary; k the k-th monitor"},
        {"pinnedAct", KeyKind::Text, nullptr, "the act the roster keeps on stage"},
        {"posX", KeyKind::Integer, nullptr, "left edge; default centred; clamped to the screen"},
        {"rotationIntervalMinutes", KeyKind::Integer, 3, "at least 1, times 60 seconds"},
        {"soundEnabled", KeyKind::Boolean, false, "sound effects on or off"},
        {"soundVolume", KeyKind::Number, 0.5, "0.0 .. 1.0"},
        {"theme", KeyKind::Text, "classic", "palette name; unknown gives classic"},
        {"uiScale", KeyKind::Number, nullptr, "only a number above 0 counts as stored"},
        {"visibleActCount", KeyKind::Integer, 5, "clamped to 3 .. enabled acts"},
    }};
    return keys;
}

// A map that is not an object has no keys, so every reader treats the key as absent.
const json* lookup(const json& map, std::string_view key) {
    if (!map.is_object()) return nullptr;
    auto it = map.find(std::string(key));
    return it == map.end() ? nullptr : &*it;
}

bool is_colour_text(const std::string& s) {
    return s.size() == 7 && parse_color(s).has_value();
}

}  // namespace

std::span<const SettingKey> settings_keys() {
    return table();
}

const SettingKey* find_setting_key(std::string_view name) {
    // Linear scan; an unknown name gives null, which the *_or readers turn into neutral defaults.
    for (const SettingKey& k : table())
        if (k.name == name) return &k;
    return nullptr;
}

std::optional<bool> setting_bool(const json& map, std::string_view key) {
    const json* v = lookup(map, key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::optional<long long> setting_int(const json& map, std::string_view key) {
    const json* v = lookup(map, key);
    if (!v) return std::nullopt;
    if (v->is_number_integer()) {
        // An unsigned JSON integer above long long's maximum would not fit the result, so it reads
        // as absent.
        if (v->is_number_unsigned() &&
            v->get<unsigned long long>() >
                static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            return std::nullopt;
        return v->get<long long>();
    }
    if (v->is_number_float()) {
        double d = v->get<double>();
        // Floats are truncated toward zero (3.9 gives 3, -3.9 gives -3); the 9.0e18 bound lies
        // inside long long's range of about ±9.22e18, so the cast cannot overflow.
        if (!std::isfinite(d) || std::fabs(d) > 9.0e18) return std::nullopt;
        return static_cast<long long>(std::trunc(d));
    }
    return std::nullopt;
}

std::optional<double> setting_number(const json& map, std::string_view key) {
    const json* v = lookup(map, key);
    if (!v || !v->is_number()) return std::nullopt;
    double d = v->get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<std::string> setting_text(const json& map, std::string_view key) {
    const json* v = lookup(map, key);
    if (!v || !v->is_string()) return std::nullopt;
    std::string s = v->get<std::string>();
    const SettingKey* k = find_setting_key(key);
    // Only Colour keys get the format check, so a backgroundColor of "#123" reads as absent and
    // the default applies.
    if (k && k->kind == KeyKind::Colour && !is_colour_text(s)) return std::nullopt;
    return s;
}

std::optional<std::vector<std::string>> setting_names(const json& map, std::string_view key) {
    const json* v = lookup(map, key);
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<std::string> names;
    // Elements that are not strings are dropped one by one instead of rejecting the list; an empty
    // array gives an empty list, not nothing.
    for (const json& e : *v)
        if (e.is_string()) names.push_back(e.get<std::string>());
    return names;
}

namespace {
const json& fallback_of(std::string_view key) {
    // A shared null outlives every call, so the returned reference stays valid for unknown keys.
    static const json null_value;
    const SettingKey* k = find_setting_key(key);
    return k ? k->fallback : null_value;
}
}  // namespace

bool setting_bool_or(const json& map, std::string_view key) {
    if (auto v = setting_bool(map, key)) return *v;
    const json& f = fallback_of(key);
    // A null or non-boolean fallback gives false.
    return f.is_boolean() && f.get<bool>();
}

long long setting_int_or(const json& map, std::string_view key) {
    if (auto v = setting_int(map, key)) return *v;
    const json& f = fallback_of(key);
    // Keys with a null fallback, such as posX, give 0 here, so through this form absent and zero
    // look the same.
    return f.is_number_integer() ? f.get<long long>() : 0;
}

double setting_number_or(const json& map, std::string_view key) {
    if (auto v = setting_number(map, key)) return *v;
    const json& f = fallback_of(key);
    return f.is_number() ? f.get<double>() : 0.0;
}

std::string setting_text_or(const json& map, std::string_view key) {
    if (auto v = setting_text(map, key)) return *v;
    const json& f = fallback_of(key);
    return f.is_string() ? f.get<std::string>() : std::string();
}

std::optional<long long> parse_seed_value(const json& value) {
    // Booleans count as seeds: true gives 1, false gives 0.
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number()) {
        // Wrapped in a one-key map so that setting_int's exact rules apply: 12.7 gives 12, and an
        // unsigned value above long long's maximum gives nothing.
        json wrapper = {{"v", value}};
        return setting_int(wrapper, "v");
    }
    if (value.is_string()) return parse_whole_number(value.get<std::string>());
    return std::nullopt;
}

}  // namespace qm
