#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// What choosing a menu entry asks the show to do.
struct MenuCommand {
    enum class Kind {
        OpenSettings,
        ExportDiagnostics,
        SetScale,  // `scale`
        AutoScale,
        ToggleDemo,
        ToggleVisibility,
        PinAct,  // `act`
        Unpin,
        Quit,
    };
    Kind kind = Kind::OpenSettings;
    double scale = 0.0;
    std::string act;
    bool operator==(const MenuCommand&) const = default;
};

// One entry of a popup menu: a command, a separator, or a submenu with its own entries. Marks of
// state are part of the label ("[x]", "[ ]", "[*] "), not check items.
struct MenuEntry {
    enum class Kind { Command, Separator, Submenu };
    Kind kind = Kind::Command;
    std::string label;
    MenuCommand command;
    std::vector<MenuEntry> entries;
};

// The name an act is shown by ("Strong Flea" for "strongflea").
std::string_view act_display_name(std::string_view act);

// The fixed display scales of the control menu, with their labels.
struct ScaleChoice {
    std::string_view label;
    double scale;
};
inline constexpr ScaleChoice SCALE_CHOICES[] = {
    {"100%", 1.0}, {"110%", 1.1}, {"125%", 1.25}, {"140%", 1.4}};

// The control menu (close and settings buttons): settings, export, the display-scale submenu
// marked by the running scale and by whether a scale is stored, and the demo toggle.
std::vector<MenuEntry> control_menu(double ui_scale, std::optional<double> stored_scale,
                                    bool demo_on);

// The tray menu: settings, show or hide, the acts to pin (the pinned one marked), quit.
std::vector<MenuEntry> tray_menu(bool visible, const std::vector<std::string>& enabled_acts,
                                 const std::optional<std::string>& pinned);

}  // namespace qm
