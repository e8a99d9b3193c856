/*
 * Returns one SettingsForm in which each chosen value is also in its choice list, so the window's
 * option menus can show it. The settings window tests expect these exact strings in their rows,
 * and the save test builds its expected form by changing fields of this one.
 */
#pragma once

// A settings form filled by hand, with a value in every field that differs from its default.
#include "show/settings_form.h"

namespace qm::test {

inline SettingsForm sample_settings_form() {
    SettingsForm f;
    f.scale_choices = {"Auto (Recommended)", "100%", "110%", "125%", "140%"};
    f.scale_choice = "125%";
    f.demo_mode = true;
    f.demo_seed = "1234";
    f.sound_enabled = false;
    f.sound_volume = 35;
    f.acts = {{"tightrope", true}, {"trapeze", true},   {"cannon", false},     {"strongflea", true},
              {"unicycle", true},  {"juggling", false}, {"firebreather", true}};
    f.visible_count = "4";
    f.rotation_minutes = "3";
    f.pinned_choices = {"None (rotate all)", "Tightrope", "Trapeze",  "Cannon",
                        "Strong Flea",       "Unicycle",  "Juggling", "Fire Breather"};
    f.pinned_choice = "Strong Flea";
    f.themes = {{"classic", "Classic"}, {"neon", "Neon"},     {"vintage", "Vintage"},
                {"dark", "Dark"},       {"spring", "Spring"}, {"summer", "Summer"},
                {"autumn", "Autumn"},   {"winter", "Winter"}};
    f.theme = "vintage";
    f.auto_seasonal = false;
    f.background_mode = "solid";
    f.background_color = "#102030";
    f.gradient_top = "#000022";
    f.gradient_bottom = "#221100";
    f.edges = {"bottom", "top"};
    f.edge = "top";
    // Width 1200 lies within 800 to 1920, and 1920 is what Full screen width hands back in the
    // save test.
    f.width = 1200;
    f.width_min = 800;
    f.width_max = 1920;
    f.full_width = false;
    f.autostart_label = "Start at login";
    f.autostart = true;
    f.monitor_choices = {"Auto (primary)", "Monitor 1 (1920x1080)", "Monitor 2 (1280x1024)"};
    f.monitor_choice = "Monitor 2 (1280x1024)";
    f.check_for_updates = false;
    f.stats_labels = {"Total keystrokes", "Total clicks",      "Mouse distance", "Time active",
                      "Combos triggered", "Best combo streak", "Sessions"};
    // Seven values, one for each stats label, in the same order.
    f.stats_values = {"12,345", "678", "0.0123 miles", "1h 2m", "9", "15", "42"};
    return f;
}

}  // namespace qm::test
