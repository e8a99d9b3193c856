#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "settings/settings.h"

namespace qm {

// What the environment says for this run, read once at start-up. These values win over the
// stored ones while the program runs and are never written back by themselves.
struct LaunchOptions {
    // QUILLMARCH_UI_SCALE: a decimal number above 0.
    std::optional<double> ui_scale;
    // QUILLMARCH_DETERMINISTIC_MODE: 1/true/yes/on or 0/false/no/off.
    std::optional<bool> deterministic_mode;
    // QUILLMARCH_TIMELINE_SEED: a whole decimal number.
    std::optional<long long> timeline_seed;
    // QUILLMARCH_TEST_REPORT: for the end-to-end tests, a file that receives at quit the number
    // of keys and clicks seen (never which keys).
    std::string test_report;
    // The program's own variables that were set to a non-empty value, as set (for the
    // diagnostics).
    std::map<std::string, std::string> variables;

    static LaunchOptions from_environment();
    // The same from any source of variables (`lookup` gives nothing for an unset one).
    static LaunchOptions from_variables(const std::function<const char*(const char*)>& lookup);
};

// How demo mode starts: the environment decides when it has an opinion, else the settings.
struct DemoChoice {
    bool enabled = false;
    long long seed = DEFAULT_DETERMINISTIC_SEED;
};
DemoChoice demo_choice(const Settings& settings, const LaunchOptions& launch);

// What the platform says the display's scale is; 1.0 where it cannot tell.
using PlatformScaleQuery = std::function<double()>;

// The first source above 0 wins: the environment, the stored uiScale, the platform's scale; the
// result is clamped to 1.0 .. 1.8.
double resolve_ui_scale(const LaunchOptions& launch, const Settings& settings,
                        const PlatformScaleQuery& platform_scale = {});

}  // namespace qm
