// How each key of the settings file is read and written. Readers are lenient: a value of the
// wrong type, or one that does not convert, reads as absent so the key's default applies, and
// nothing a user can type into the file stops the program.
#include "settings/settings_schema.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "base/color.h"
#include "base/text.h"

namespace qm {

namespace {

std::optional<bool> as_bool(const json& v) {
    if (!v.is_boolean()) return std::nullopt;
    return v.get<bool>();
}

std::optional<double> as_number(const json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<std::string> as_text(const json& v) {
    if (!v.is_string()) return std::nullopt;
    return v.get<std::string>();
}

// A colour must have the form #RRGGBB; the static layer and the colour mix expect nothing else.
std::optional<std::string> as_colour(const json& v) {
    auto text = as_text(v);
    if (!text || text->size() != 7 || !parse_color(*text)) return std::nullopt;
    return text;
}

std::optional<std::vector<std::string>> as_names(const json& v) {
    if (!v.is_array()) return std::nullopt;
    std::vector<std::string> names;
    for (const json& e : v)
        if (e.is_string()) names.push_back(e.get<std::string>());
    return names;
}

// Demo mode's flag takes any true value: true, a non-zero number, or a text that reads as yes
// ("false" typed by hand must not switch the demo on).
std::optional<bool> as_flag(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0.0;
    if (v.is_string()) {
        const std::string t = trim_lower(v.get<std::string>());
        return t == "1" || t == "true" || t == "yes" || t == "on";
    }
    return std::nullopt;
}

// Only a number above 0 is a stored scale; true counts as 1.
std::optional<double> as_scale(const json& v) {
    double d = 0.0;
    if (v.is_boolean()) {
        d = v.get<bool>() ? 1.0 : 0.0;
    } else if (auto n = as_number(v)) {
        d = *n;
    }
    if (!(d > 0.0)) return std::nullopt;
    return d;
}

template <class T>
json to_json(const T& value) {
    return json(value);
}
template <class T>
json to_json(const std::optional<T>& value) {
    return value ? json(*value) : json();
}
// Whole minutes are stored as the integer the key is declared as.
json minutes_json(double minutes) {
    if (std::trunc(minutes) == minutes && std::fabs(minutes) < 9.0e15)
        return json(static_cast<long long>(minutes));
    return json(minutes);
}

template <class T>
using Member = Setting<T> Settings::*;

// A row for a field of type T read by `reader` (json -> optional<T>), clamped by `clamp`.
template <class T, auto M, auto Reader, auto Clamp = nullptr>
SettingRow row(std::string_view key) {
    return {
        key,
        [](const json& stored, Settings& into) {
            if (auto v = Reader(stored)) {
                if constexpr (Clamp != nullptr) {
                    (into.*M).set_stored(Clamp(*v));
                } else {
                    (into.*M).set_stored(T(*v));
                }
            }
        },
        [](const Settings& from) { return (from.*M).assigned(); },
        [](const Settings& from) { return to_json(*(from.*M)); },
    };
}

// The same for an optional field: a readable value is stored, anything else leaves it absent.
template <class T, auto M, auto Reader>
SettingRow optional_row(std::string_view key) {
    return {
        key,
        [](const json& stored, Settings& into) {
            if (auto v = Reader(stored)) (into.*M).set_stored(std::optional<T>(*v));
        },
        [](const Settings& from) { return (from.*M).assigned(); },
        [](const Settings& from) { return to_json(*(from.*M)); },
    };
}

double clamp_volume(double v) {
    return std::clamp(v, 0.0, 1.0);
}
double at_least_one(double v) {
    return std::max(1.0, v);
}
long long at_least_three(long long v) {
    return std::max(3LL, v);
}

const std::array<SettingRow, 23>& rows() {
    static const std::array<SettingRow, 23> table = {{
        row<bool, &Settings::auto_seasonal, as_bool>("autoSeasonal"),
        optional_row<bool, &Settings::auto_start, as_bool>("autoStart"),
        row<std::string, &Settings::background_color, as_colour>("backgroundColor"),
        row<std::string, &Settings::background_gradient_bottom, as_colour>(
            "backgroundGradientBottom"),
        row<std::string, &Settings::background_gradient_top, as_colour>("backgroundGradientTop"),
        row<std::string, &Settings::background_mode, as_text>("backgroundMode"),
        row<bool, &Settings::check_for_updates, as_bool>("checkForUpdates"),
        row<long long, &Settings::circus_width, integer_value>("circusWidth"),
        row<bool, &Settings::deterministic_mode, as_flag>("deterministicMode"),
        row<long long, &Settings::deterministic_seed, parse_seed_value>("deterministicSeed"),
        row<std::string, &Settings::edge, as_text>("edge"),
        row<std::vector<std::string>, &Settings::enabled_acts, as_names>("enabledActs"),
        row<std::string, &Settings::first_run_date, as_text>("firstRunDate"),
        row<bool, &Settings::has_seen_tutorial, as_bool>("hasSeenTutorial"),
        row<long long, &Settings::monitor_index, integer_value>("monitorIndex"),
        optional_row<std::string, &Settings::pinned_act, as_text>("pinnedAct"),
        optional_row<long long, &Settings::pos_x, integer_value>("posX"),
        {"rotationIntervalMinutes",
         [](const json& stored, Settings& into) {
             if (auto v = as_number(stored))
                 into.rotation_interval_minutes.set_stored(at_least_one(*v));
         },
         [](const Settings& from) { return from.rotation_interval_minutes.assigned(); },
         [](const Settings& from) { return minutes_json(*from.rotation_interval_minutes); }},
        row<bool, &Settings::sound_enabled, as_bool>("soundEnabled"),
        row<double, &Settings::sound_volume, as_number, clamp_volume>("soundVolume"),
        row<std::string, &Settings::theme, as_text>("theme"),
        optional_row<double, &Settings::ui_scale, as_scale>("uiScale"),
        row<long long, &Settings::visible_act_count, integer_value, at_least_three>(
            "visibleActCount"),
    }};
    return table;
}

}  // namespace

std::optional<long long> integer_value(const json& v) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned() &&
            v.get<unsigned long long>() >
                static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            return std::nullopt;
        return v.get<long long>();
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 9.0e18) return std::nullopt;
        return static_cast<long long>(std::trunc(d));
    }
    return std::nullopt;
}

std::span<const SettingRow> settings_schema() {
    return rows();
}

Settings settings_from(const json& map) {
    Settings s;
    if (!map.is_object()) return s;
    for (const SettingRow& r : rows()) {
        auto it = map.find(std::string(r.key));
        if (it != map.end()) r.read(*it, s);
    }
    return s;
}

bool store_assigned(const Settings& settings, json& map) {
    if (!map.is_object()) map = json::object();
    bool any = false;
    for (const SettingRow& r : rows()) {
        if (!r.assigned(settings)) continue;
        any = true;
        json value = r.write(settings);
        if (value.is_null()) {
            map.erase(std::string(r.key));
        } else {
            map[std::string(r.key)] = std::move(value);
        }
    }
    return any;
}

std::optional<long long> parse_seed_value(const json& value) {
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number()) return integer_value(value);
    if (value.is_string()) return parse_whole_number(value.get<std::string>());
    return std::nullopt;
}

}  // namespace qm
