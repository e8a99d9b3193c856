// Leaving: the quit hotkey, then saving what must outlive the run and closing every window.
#include <cstdlib>

#include "input/probes.h"
#include "settings/stats.h"
#include "settings/store.h"
#include "show/constants.h"
#include "show/geometry.h"
#include "show/quillmarch.h"

namespace qm {

bool QuillMarch::_check_quit() {
    InputProbes& p = probes();
    bool modifier = env_.platform.command_key ? (p.is_key_down(vk::LWIN) || p.is_key_down(vk::RWIN))
                                              : p.is_key_down(vk::CONTROL);
    if (modifier && p.is_key_down(vk::SHIFT) && p.is_key_down(vk::key_Q)) {
        _quit();
        return true;
    }
    return false;
}

void QuillMarch::_quit() {
    // Each step on its own: a failure must not stop the next one.
    try {
        if (stats) stats->save();
    } catch (...) {
    }
    try {
        json settings = _read_settings();
        settings["circusWidth"] = stored_circus_width(_circus_width, sw);
        settings["posX"] = _x_offset;
        settings["edge"] = _edge;
        _write_settings(settings);
    } catch (...) {
    }
    try {
        write_test_report();
    } catch (...) {
    }
    try {
        host().close_windows();
    } catch (...) {
    }
    if (_restart_requested) host().request_restart();
}

// End-to-end tests ask for the number of keys and clicks the show saw; never their content.
void QuillMarch::write_test_report() {
    const char* path = std::getenv("QUILLMARCH_TEST_REPORT");
    if (!path || !*path) return;
    json report = {{"keys", seen_keys}, {"clicks", seen_clicks}};
    write_file_atomic(path, report.dump());
}

}  // namespace qm
