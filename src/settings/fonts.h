#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "canvas/canvas.h"
#include "settings/settings_store.h"

namespace qm {

// A size token such as "md", a number, or a text holding a number.
using FontSize = std::variant<std::string_view, double>;

// The program's font at the UI scale: family "Consolas" and bold unless asked otherwise.
Font ui_font(FontSize size, double scale = 1.0, std::string_view family = "Consolas",
             std::string_view weight = "bold");

// The base size of a token ("tiny" 6, "xs" 8, "sm" 9, "md" 10, "lg" 14), if it is one.
std::optional<int> font_size_token(std::string_view token);

// Stores a chosen scale as a floating-point number; a scale of 0 or less changes nothing.
void save_ui_scale_setting(SettingsStore& store, double scale);
// Removes the stored scale; the file is not touched when none is stored.
void clear_ui_scale_setting(SettingsStore& store);
// "Auto ..." or unreadable text: nothing (automatic); "125%" or "125": 1.25, within 1.0 .. 1.8.
std::optional<double> parse_scale_choice(std::string_view choice);

}  // namespace qm
