#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

// The seed of demo mode when none is stored.
inline constexpr long long DEFAULT_DETERMINISTIC_SEED = 424242;

// One typed value of the settings file. Reading gives the stored value or the key's default;
// assigning marks the key for the next write, also when the value is the one already stored (the
// file then holds the key even where it was absent before).
template <class T>
class Setting {
  public:
    Setting() = default;
    Setting(T value) : value_(std::move(value)) {}  // NOLINT: the defaults read naturally

    Setting& operator=(T value) {
        value_ = std::move(value);
        assigned_ = true;
        return *this;
    }
    // The value as read from the file: not marked for writing.
    void set_stored(T value) { value_ = std::move(value); }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }
    bool assigned() const { return assigned_; }

  private:
    T value_{};
    bool assigned_ = false;
};

// Every key of the settings file, typed, with its default. A stored value that the key's lenient
// reader cannot take reads as the default (see settings_schema.cpp for the readers and clamps).
struct Settings {
    Setting<bool> auto_seasonal = false;
    Setting<std::optional<bool>> auto_start;  // written by the settings window, never read
    Setting<std::string> background_color = std::string("#1A0A04");
    Setting<std::string> background_gradient_bottom = std::string("#0A0400");
    Setting<std::string> background_gradient_top = std::string("#2A1A0A");
    Setting<std::string> background_mode = std::string("transparent");
    Setting<bool> check_for_updates = true;
    Setting<long long> circus_width = 0;  // 0 or less: as wide as the screen
    Setting<bool> deterministic_mode = false;
    Setting<long long> deterministic_seed = DEFAULT_DETERMINISTIC_SEED;
    Setting<std::string> edge = std::string("bottom");
    // As stored (texts only); the roster drops names it does not know.
    Setting<std::vector<std::string>> enabled_acts = std::vector<std::string>{
        "tightrope", "trapeze", "cannon", "strongflea", "unicycle", "juggling", "firebreather"};
    Setting<std::string> first_run_date;  // "YYYY-MM-DD", empty when never written
    Setting<bool> has_seen_tutorial = false;
    Setting<long long> monitor_index = 0;  // 0: the primary screen; k: the k-th screen
    Setting<std::optional<std::string>> pinned_act;
    Setting<std::optional<long long>> pos_x;          // absent: centred
    Setting<double> rotation_interval_minutes = 3.0;  // at least 1
    Setting<bool> sound_enabled = false;
    Setting<double> sound_volume = 0.5;  // 0 .. 1
    Setting<std::string> theme = std::string("classic");
    Setting<std::optional<double>> ui_scale;   // absent: the automatic scale; else above 0
    Setting<long long> visible_act_count = 5;  // at least 3
};

}  // namespace qm
