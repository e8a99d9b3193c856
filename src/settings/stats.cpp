/*
 * Loads, formats and saves StatsTracker's lifetime counters. load reads each counter leniently
 * from a number, a boolean or a text, and records the formatted result in on_disk_. save writes
 * only when format() differs from that text, so a run that changes nothing leaves the file
 * untouched. reset clears on_disk_ to force zeros onto the disk.
 */
#include "settings/stats.h"

#include <cmath>
#include <optional>
#include <utility>

#include "base/text.h"
#include "settings/settings_schema.h"
#include "settings/store.h"

namespace qm {

namespace {

using ordered_json = nlohmann::ordered_json;

// Integer counters take true and false as 1 and 0, numbers truncated toward zero by integer_value
// (12.9 gives 12), and whole-number texts.
std::optional<long long> to_integer(const json& v) {
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number()) return integer_value(v);
    if (v.is_string()) return parse_whole_number(v.get<std::string>());
    return std::nullopt;
}

// Floating counters take the same inputs but keep fractions; an infinite or NaN value reads as no
// number and ends the load.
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

double saturating_add(double total, double more) {
    // Zero, negative, NaN or infinite additions are ignored, and a sum that overflows to infinity
    // keeps the old total.
    if (!(more > 0.0) || !std::isfinite(more)) return total;
    const double sum = total + more;
    return std::isfinite(sum) ? sum : total;
}

StatsTracker::StatsTracker(std::filesystem::path path, FileSystem& fs)
    : file_(std::move(path), fs) {
    file_.remove_stale_temporaries();
    load();
}

void StatsTracker::load() {
    // A missing file means zero counters: nothing to save until they change.
    on_disk_ = format();
    const std::optional<std::string> text = file_.read();
    if (!text) return;
    const std::optional<json> j = parse_json_bounded(*text);
    // Setting aside keeps the counters in memory, and on_disk_ keeps the text from before the
    // load, so nothing is written until a counter changes.
    if (!j || !j->is_object()) return file_.set_aside("not a JSON object of counters");
    // The fields in their fixed order; the first value that does not convert ends the load.
    long long* ints[] = {&total_keystrokes, &total_clicks,      nullptr,        nullptr,
                         &combos_triggered, &best_combo_streak, &sessions_count};
    double* floats[] = {nullptr, nullptr, &total_mouse_distance, &time_active, nullptr,
                        nullptr, nullptr};
    const char* keys[] = {"total_keystrokes", "total_clicks",     "total_mouse_distance",
                          "time_active",      "combos_triggered", "best_combo_streak",
                          "sessions_count"};
    // The pointer tables run parallel to keys: each index has exactly one non-null pointer, which
    // picks the integer or the floating reader.
    for (int i = 0; i < 7; ++i) {
        auto it = j->find(keys[i]);
        if (it == j->end()) continue;
        if (ints[i]) {
            auto v = to_integer(*it);
            if (!v) return file_.set_aside("a counter that is not a number");
            *ints[i] = *v;
        } else {
            auto v = to_floating(*it);
            if (!v) return file_.set_aside("a counter that is not a number");
            *floats[i] = *v;
        }
    }
    // Records what was loaded, so a save straight after the load writes nothing.
    on_disk_ = format();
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
    // ordered_json keeps insertion order, so equal counters always give the same text to compare
    // with on_disk_.
    return j.dump(2, ' ', true, json::error_handler_t::replace);
}

void StatsTracker::save() {
    try {
        std::string text = format();
        if (text == on_disk_) return;
        if (file_.write(text)) on_disk_ = std::move(text);
    } catch (...) {
        // A failed save leaves the file as it was; the counters in memory stay.
    }
}

void StatsTracker::reset() {
    total_keystrokes = total_clicks = combos_triggered = best_combo_streak = sessions_count = 0;
    total_mouse_distance = time_active = 0.0;
    current_combo_streak = 0;
    // The user asked for zeros on disk, also when the counters already were.
    on_disk_.clear();
    save();
}

void StatsTracker::on_combo() {
    combos_triggered = saturating_add(combos_triggered, 1LL);
    // The streak saturates like the totals; best_combo_streak only rises to match it.
    current_combo_streak = saturating_add(current_combo_streak, 1LL);
    if (current_combo_streak > best_combo_streak) best_combo_streak = current_combo_streak;
}

}  // namespace qm
