#include "settings/stats.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "base/text.h"
#include "settings/settings_schema.h"
#include "settings/store.h"

namespace qm {

namespace {

using ordered_json = nlohmann::ordered_json;

std::optional<long long> to_integer(const json& v) {
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number()) return integer_value(v);
    if (v.is_string()) return parse_whole_number(v.get<std::string>());
    return std::nullopt;
}

std::optional<double> to_floating(const json& v) {
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    if (v.is_number()) {
        const double d = v.get<double>();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    if (v.is_string()) return parse_decimal(v.get<std::string>());
    return std::nullopt;
}

}  // namespace

StatsTracker::StatsTracker(std::filesystem::path path) : path_(std::move(path)) {
    load();
}

void StatsTracker::load() {
    auto text = read_file(path_);
    if (!text) return;
    json j = json::parse(text->begin(), text->end(), nullptr, false);
    auto keep = [&] {
        unread_original_ = *text;
        keep_original_ = true;
    };
    if (j.is_discarded() || !j.is_object()) return keep();
    // The fields in their fixed order; the first value that does not convert ends the load.
    long long* ints[] = {&total_keystrokes, &total_clicks,      nullptr,        nullptr,
                         &combos_triggered, &best_combo_streak, &sessions_count};
    double* floats[] = {nullptr, nullptr, &total_mouse_distance, &time_active, nullptr,
                        nullptr, nullptr};
    const char* keys[] = {"total_keystrokes", "total_clicks",     "total_mouse_distance",
                          "time_active",      "combos_triggered", "best_combo_streak",
                          "sessions_count"};
    for (int i = 0; i < 7; ++i) {
        auto it = j.find(keys[i]);
        if (it == j.end()) continue;
        if (ints[i]) {
            auto v = to_integer(*it);
            if (!v) return keep();
            *ints[i] = *v;
        } else {
            auto v = to_floating(*it);
            if (!v) return keep();
            *floats[i] = *v;
        }
    }
}

std::string StatsTracker::format() const {
    ordered_json j;
    j["total_keystrokes"] = total_keystrokes;
    j["total_clicks"] = total_clicks;
    j["total_mouse_distance"] = total_mouse_distance;
    j["time_active"] = time_active;
    j["combos_triggered"] = combos_triggered;
    j["best_combo_streak"] = best_combo_streak;
    j["sessions_count"] = sessions_count;
    return j.dump(2, ' ', true, json::error_handler_t::replace);
}

void StatsTracker::save() {
    try {
        if (keep_original_) {
            std::filesystem::path keep = path_;
            keep += ".unreadable";
            if (write_file_atomic(keep, unread_original_)) keep_original_ = false;
        }
        write_file_atomic(path_, format());
    } catch (...) {
        // A failed save leaves the file as it was; the counters in memory stay.
    }
}

void StatsTracker::reset() {
    total_keystrokes = total_clicks = combos_triggered = best_combo_streak = sessions_count = 0;
    total_mouse_distance = time_active = 0.0;
    current_combo_streak = 0;
    keep_original_ = false;  // the user asked for zeros
    save();
}

void StatsTracker::on_combo() {
    combos_triggered += 1;
    current_combo_streak += 1;
    if (current_combo_streak > best_combo_streak) best_combo_streak = current_combo_streak;
}

}  // namespace qm
