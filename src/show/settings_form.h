#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "show/strip_layout.h"

namespace qm {

// Every value of the settings window as the window shows it and hands it back on "Save": texts
// where the user types, choices by their labels. The show fills it from its running state and
// applies what comes back; the window checks nothing.
struct SettingsForm {
    // --- General ---
    std::vector<std::string> scale_choices;  // "Auto (Recommended)", "100%", ... "140%"
    std::string scale_choice;
    bool demo_mode = false;
    std::string demo_seed;  // the seed entry's text
    bool sound_enabled = false;
    int sound_volume = 50;  // the slider, 0 .. 100

    // --- Acts ---
    // Every act of the roster in its fixed order, ticked when enabled; shown by display name.
    std::vector<std::pair<std::string, bool>> acts;
    std::string visible_count;                // the spin box's text, 3 .. 7
    std::string rotation_minutes;             // the entry's text
    std::vector<std::string> pinned_choices;  // "None (rotate all)", then the display names
    std::string pinned_choice;

    // --- Appearance ---
    std::vector<std::pair<std::string, std::string>> themes;  // theme name, label
    std::string theme;                                        // a theme name
    bool auto_seasonal = false;
    std::string background_mode;  // "transparent", "solid" or "gradient"
    std::string background_color, gradient_top, gradient_bottom;
    std::vector<std::string> edges;  // "bottom", "top"
    std::string edge;
    int width = 800, width_min = 800, width_max = 1920;  // the slider and its range
    bool full_width = false;

    // --- Advanced ---
    std::string autostart_label;  // "Start with Windows" or "Start at login"
    bool autostart = false;
    std::vector<std::string> monitor_choices;  // "Auto (primary)", "Monitor 1 (1920x1080)", ...
    std::string monitor_choice;
    bool check_for_updates = true;

    // --- Stats: the value labels of the seven rows, and their row labels ---
    std::array<std::string, 7> stats_labels;
    std::array<std::string, 7> stats_values;
};

// Where the settings window of natural size pw x ph goes: its right edge at the strip's right end,
// just above the strip (below it at the top edge), never closer than 12 pixels to the screen's
// edges. Desktop pixels.
std::pair<int, int> settings_window_position(const StripLayout& layout, int pw, int ph);

}  // namespace qm
