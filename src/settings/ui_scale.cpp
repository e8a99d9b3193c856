/*
 * Chooses the interface scale from the environment, the stored setting or the platform, in that
 * order, and derives pixel sizes from it.
 */
#include "settings/ui_scale.h"

#include <cstdlib>

#include "base/numeric.h"
#include "settings/keys.h"
#include "settings/store.h"

namespace qm {

double _load_ui_scale_setting() {
    json map = _read_settings();
    auto it = map.find("uiScale");
    if (it == map.end()) return 0.0;
    if (it->is_boolean()) return it->get<bool>() ? 1.0 : 0.0;
    if (auto v = setting_number(map, "uiScale")) return *v;
    return 0.0;
}

double _resolve_ui_scale(const PlatformScaleQuery& platform_scale) {
    double value = 0.0;
    if (const char* env = std::getenv("QUILLMARCH_UI_SCALE")) {
        if (auto v = parse_decimal(env)) value = *v;
    }
    // A missing, unparsable or non-positive environment value falls through to the stored setting.
    if (!(value > 0.0)) value = _load_ui_scale_setting();
    if (!(value > 0.0)) {
        value = 1.0;
        if (platform_scale) {
            try {
                value = platform_scale();
                // A platform answer outside 0 .. 100, or a thrown error, falls back to 1.0.
                if (!(value > 0.0) || value > 100.0) value = 1.0;
            } catch (...) {
                value = 1.0;
            }
        }
    }
    return clamp(value, 1.0, 1.8);
}

ScaledSizes scaled_sizes(double s, int base_taskbar_height) {
    ScaledSizes r{};
    r.taskbar_height = round_int(base_taskbar_height * s);
    r.strip_height = round_int(150.0 * s);
    // At scale 1.2 the strip is 180 pixels high and gy is 180 - 18 = 162.
    r.gy = r.strip_height - round_int(15.0 * s);
    return r;
}

}  // namespace qm
