// What the user asks to take away: the diagnostics document.
#include <cmath>
#include <filesystem>
#include <system_error>

#include "base/numeric.h"
#include "base/version.h"
#include "settings/store.h"
#include "show/diagnostics.h"
#include "show/quillmarch.h"

namespace qm {

json QuillMarch::build_diagnostics_payload() const {
    DiagnosticsFacts f;
    f.env = launch_.variables;
    f.settings_path = store_.settings_path().string();
    f.settings = store_.read_map();
    f.utc = clock_.utc();
    f.platform = platform_;
    f.input = probes_.description();
    f.deterministic_mode = demo_.enabled();
    f.deterministic_seed = demo_.seed();
    f.particles = effects_.particles.ps.size();
    f.shockwaves = effects_.rings().size();
    f.version = std::string(VERSION);
    f.background_mode = backdrop_.mode();
    f.circus_width = layout_.circus_width();
    f.height = layout_.strip_height();
    f.screen_width = layout_.sw();
    f.taskbar_height = layout_.taskbar_height();
    f.at_top = layout_.at_top();
    f.ui_scale = layout_.ui_scale();
    return qm::build_diagnostics_payload(f);
}

std::optional<std::filesystem::path> QuillMarch::export_diagnostics() {
    const double s = layout_.ui_scale();
    const double x = layout_.circus_width() * 0.5;
    const double y = layout_.gy() - round_half_even(36 * s);
    const double size = std::max(10.0, round_half_even(10 * s));
    std::string error;
    std::filesystem::path file;
    try {
        const std::string text = format_diagnostics(build_diagnostics_payload());
        const std::filesystem::path folder = store_.data_dir() / "diagnostics";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = "cannot create " + folder.string() + ": " + ec.message();
        } else {
            file = folder / diagnostics_file_name(clock_.utc());
            if (!write_file_atomic(file, text)) error = "cannot write " + file.string();
        }
    } catch (const std::exception& ex) {
        error = ex.what();
    }
    if (!error.empty()) {
        host_.print_line("[diagnostics] export failed: " + error);
        effects_.add_text(x, y, "Diagnostics failed", "#FFAAAA", size);
        return std::nullopt;
    }
    host_.print_line("[diagnostics] exported: " + file.string());
    effects_.add_text(x, y, "Diagnostics exported", "#9DFF9D", size);
    return file;
}

}  // namespace qm
