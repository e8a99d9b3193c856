/*
 * Builds popup menus as plain data: each entry carries a label with its state marks written in and
 * the MenuCommand the show runs when it is chosen. Menus can therefore be compared in tests
 * without real windows.
 */
#include "show/menus.h"

#include <cmath>

namespace qm {

namespace {
MenuEntry command(std::string label, MenuCommand c) {
    // Each helper leaves the fields its kind does not use empty.
    return {MenuEntry::Kind::Command, std::move(label), std::move(c), {}};
}
MenuEntry separator() {
    return {MenuEntry::Kind::Separator, "", {}, {}};
}
MenuEntry submenu(std::string label, std::vector<MenuEntry> entries) {
    return {MenuEntry::Kind::Submenu, std::move(label), {}, std::move(entries)};
}
using K = MenuCommand::Kind;
}  // namespace

std::string_view act_display_name(std::string_view act) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"tightrope", "Tightrope"},       {"trapeze", "Trapeze"},   {"cannon", "Cannon"},
        {"strongflea", "Strong Flea"},    {"unicycle", "Unicycle"}, {"juggling", "Juggling"},
        {"firebreather", "Fire Breather"}};
    for (const auto& [name, shown] : kNames)
        if (name == act) return shown;
    // A name outside the table is shown as given.
    return act;
}

std::vector<MenuEntry> control_menu(double ui_scale, std::optional<double> stored_scale,
                                    bool demo_on) {
    std::vector<MenuEntry> scales;
    for (const ScaleChoice& choice : SCALE_CHOICES) {
        // The tolerance lets a running scale of 1.26 mark "125%". The choices lie at least 0.1
        // apart, so at most one is marked.
        const bool marked = std::fabs(ui_scale - choice.scale) < 0.02;
        scales.push_back(command(std::string(marked ? "[x] " : "[ ] ") + std::string(choice.label),
                                 {K::SetScale, choice.scale, {}}));
    }
    scales.push_back(separator());
    // "Auto" depends only on whether a scale is stored. A stored 1.25 marks "125%" and leaves Auto
    // unmarked.
    scales.push_back(command(std::string(stored_scale ? "[ ]" : "[x]") + " Auto (Recommended)",
                             {K::AutoScale, 0.0, {}}));
    return {
        command("Settings...", {K::OpenSettings, 0.0, {}}),
        command("Export diagnostics", {K::ExportDiagnostics, 0.0, {}}),
        separator(),
        submenu("Display scale", std::move(scales)),
        separator(),
        command(demo_on ? "Demo mode: ON" : "Demo mode: OFF", {K::ToggleDemo, 0.0, {}}),
    };
}

std::vector<MenuEntry> tray_menu(bool visible, const std::vector<std::string>& enabled_acts,
                                 const std::optional<std::string>& pinned) {
    std::vector<MenuEntry> pins;
    for (const std::string& act : enabled_acts) {
        // With nothing pinned the comparison is false. The four spaces keep names aligned with the
        // width of "[*] ".
        const std::string mark = pinned == act ? "[*] " : "    ";
        // The command carries the raw act name, not the name shown.
        pins.push_back(command(mark + std::string(act_display_name(act)), {K::PinAct, 0.0, act}));
    }
    pins.push_back(separator());
    pins.push_back(command("Unpin (rotate all)", {K::Unpin, 0.0, {}}));
    return {
        command("Settings...", {K::OpenSettings, 0.0, {}}),
        command(visible ? "Hide" : "Show", {K::ToggleVisibility, 0.0, {}}),
        submenu("Pin Act", std::move(pins)),
        separator(),
        command("Quit", {K::Quit, 0.0, {}}),
    };
}

}  // namespace qm
