#include "input/demo_mode.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "settings/keys.h"

namespace qm {

bool demo_flag_from_settings(const json& settings) {
    auto it = settings.find("deterministicMode");
    if (it == settings.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0.0;
    if (it->is_string()) {
        // Stored by hand as text: "false" must not switch the demo on.
        const std::string v = trim_lower(it->get<std::string>());
        return v == "1" || v == "true" || v == "yes" || v == "on";
    }
    return false;
}

DemoChoice read_demo_choice(const json& settings) {
    DemoChoice c;
    if (auto env = _env_bool("QUILLMARCH_DETERMINISTIC_MODE")) {
        c.enabled = *env;
    } else {
        c.enabled = demo_flag_from_settings(settings);
    }
    std::optional<long long> seed;
    if (const char* env = std::getenv("QUILLMARCH_TIMELINE_SEED")) seed = parse_whole_number(env);
    if (!seed) {
        auto it = settings.find("deterministicSeed");
        if (it != settings.end()) seed = parse_seed_value(*it);
    }
    c.seed = seed.value_or(424242);
    return c;
}

double demo_energy_target(double t) {
    const double target = 0.55 + 0.25 * std::sin(t * 0.8) + 0.15 * std::sin(t * 2.6 + 0.4);
    return std::clamp(target, 0.12, 0.96);
}

double demo_mouse_speed(double t) {
    return 12 + 42 * (0.5 + 0.5 * std::sin(t * 1.7));
}

}  // namespace qm
