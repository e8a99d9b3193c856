/*
 * Reads the program's QUILLMARCH_ variables into LaunchOptions and merges them with the stored
 * settings, the environment winning for demo mode, its seed and the UI scale. from_environment
 * only hands std::getenv to from_variables, which accepts any lookup.
 */
#include "settings/launch_options.h"

#include <cstdlib>

#include "base/numeric.h"
#include "base/text.h"
#include "settings/store.h"

namespace qm {

LaunchOptions LaunchOptions::from_environment() {
    return from_variables([](const char* name) -> const char* { return std::getenv(name); });
}

LaunchOptions LaunchOptions::from_variables(const std::function<const char*(const char*)>& lookup) {
    LaunchOptions o;
    if (const char* scale = lookup("QUILLMARCH_UI_SCALE")) {
        // Text that is not a decimal, or a value of 0 or less, leaves the scale unset, so a later
        // source decides.
        if (auto v = parse_decimal(scale); v && *v > 0.0) o.ui_scale = *v;
    }
    if (const char* mode = lookup("QUILLMARCH_DETERMINISTIC_MODE"))
        o.deterministic_mode = parse_bool_word(mode);
    if (const char* seed = lookup("QUILLMARCH_TIMELINE_SEED"))
        o.timeline_seed = parse_whole_number(seed);
    if (const char* report = lookup("QUILLMARCH_TEST_REPORT")) o.test_report = report;
    // Raw values are recorded even when they failed to parse, so the diagnostics show what was
    // set; empty ones are skipped.
    for (const char* name :
         {"QUILLMARCH_DETERMINISTIC_MODE", "QUILLMARCH_TIMELINE_SEED", "QUILLMARCH_UI_SCALE"}) {
        const char* value = lookup(name);
        if (value && *value) o.variables[name] = value;
    }
    return o;
}

DemoChoice demo_choice(const Settings& settings, const LaunchOptions& launch) {
    // Each part falls back on its own: a seed from the environment with no mode variable still
    // uses the stored mode.
    return {launch.deterministic_mode.value_or(*settings.deterministic_mode),
            launch.timeline_seed.value_or(*settings.deterministic_seed)};
}

double resolve_ui_scale(const LaunchOptions& launch, const Settings& settings,
                        const PlatformScaleQuery& platform_scale) {
    double value = launch.ui_scale.value_or(0.0);
    if (!(value > 0.0)) value = settings.ui_scale->value_or(0.0);
    if (!(value > 0.0)) {
        value = 1.0;
        if (platform_scale) {
            try {
                value = platform_scale();
                if (!(value > 0.0) || value > 100.0) value = 1.0;
            } catch (...) {
                value = 1.0;
            }
        }
    }
    // Clamped last, so an environment value of 3 gives 1.8, and a platform reading above 100 or an
    // exception has already become 1.0.
    return clamp(value, 1.0, 1.8);
}

}  // namespace qm
