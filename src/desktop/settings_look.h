#pragma once

#include <QFont>
#include <QString>

namespace qm {

// The settings window's colours: a dark tent-canvas brown with cream text and gold highlights.
namespace settings_colour {
inline constexpr const char* kWindow = "#2A1A08";     // window, tab pages, labels, selected tab
inline constexpr const char* kText = "#F6E8C8";       // labels, checkboxes, buttons
inline constexpr const char* kField = "#3A2411";      // entries, menus, tabs, trough, indicators
inline constexpr const char* kFieldText = "#F8F1DC";  // what the user types or chooses
inline constexpr const char* kHover = "#4A2F18";      // a menu under the pointer; tab buttons
inline constexpr const char* kPressed = "#5A3A1F";    // a tab button held down
inline constexpr const char* kGold = "#FFD700";       // the selected tab, statistics, red buttons
inline constexpr const char* kRed = "#8B0000";        // "Save" and "Reset Stats"
inline constexpr const char* kRedPressed = "#AA2222";
inline constexpr const char* kDisabled = "#A3A3A3";  // the text of a greyed-out control
}  // namespace settings_colour

// The font of every control of the settings window: the program's "sm" font at the UI scale,
// in pixels as the strip's text is.
QFont settings_window_font(double ui_scale, double px_per_point);

// The style sheet of the settings window at UI scale s (the big buttons' inner spacing grows
// with it). Object names pick out the special ones: the buttons "save", "cancel" and
// "reset_stats", and the statistics' values "stats_value".
QString settings_style_sheet(double ui_scale);

}  // namespace qm
