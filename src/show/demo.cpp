// Demo mode: the circus performs on its own from a seeded script, the same show for the same
// seed, feeding the very reactions that real input reaches.
#include <algorithm>

#include "input/demo_mode.h"
#include "settings/store.h"
#include "show/quillmarch.h"

namespace qm {

void QuillMarch::_apply_deterministic_mode(bool enabled, long long seed, bool reset) {
    _deterministic_mode = enabled;
    _deterministic_seed = seed;
    _timeline_rng.seed(static_cast<std::uint64_t>(_deterministic_seed));
    if (reset) {
        _timeline_elapsed = 0.0;
        _next_timeline_click = 2.8;
        _next_timeline_keys = 0.9;
    }
    if (_deterministic_mode) {
        rng().seed(static_cast<std::uint64_t>(_deterministic_seed));
    } else {
        rng().reseed_unpredictable();
    }
}

void QuillMarch::_toggle_deterministic_mode() {
    const bool next = !_deterministic_mode;
    json settings = _read_settings();
    settings["deterministicMode"] = next;
    settings["deterministicSeed"] = _deterministic_seed;
    _write_settings(settings);
    _apply_deterministic_mode(next, _deterministic_seed, true);
}

// The draws from the timeline's generator come in a fixed order: every keystroke batch of the
// frame (count, then interval) before the clicks.
void QuillMarch::_run_deterministic_timeline(double dt) {
    _timeline_elapsed += dt;
    const double t = _timeline_elapsed;

    energy->val = demo_energy_target(t) * energy->max_v;
    energy->_smooth += (energy->val - energy->_smooth) * std::min(1.0, dt * 4.5);

    while (t >= _next_timeline_keys) {
        const int count = 1 + static_cast<int>(_timeline_rng.random() * 3);
        _on_keystrokes(count);
        _next_timeline_keys += _timeline_rng.uniform(0.8, 1.6);
    }
    while (t >= _next_timeline_click) {
        _on_click();
        _next_timeline_click += _timeline_rng.uniform(2.8, 4.8);
    }
    _on_mouse_move(demo_mouse_speed(t));
}

}  // namespace qm
