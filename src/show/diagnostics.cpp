#include "show/diagnostics.h"

#include <cmath>
#include <cstdio>

namespace qm {

json build_diagnostics_payload(const DiagnosticsFacts& f) {
    json env = json::object();
    for (const auto& [name, value] : f.env)
        env[name] = value;
    char generated[32];
    std::snprintf(generated, sizeof generated, "%04d-%02d-%02dT%02d:%02d:%02dZ", f.utc.year,
                  f.utc.month, f.utc.day, f.utc.hour, f.utc.minute, f.utc.second);
    const std::string unavailable = "unavailable: ";
    const bool has_input = f.input.rfind(unavailable, 0) != 0;
    return {
        {"env", env},
        {"files", {{"settingsPath", f.settings_path}}},
        {"generatedAtUtc", generated},
        {"input",
         {{"backend", has_input ? f.input : "none"},
          {"state", has_input ? "available" : f.input.substr(unavailable.size())}}},
        {"platform",
         {{"system", std::string(f.platform.system)},
          {"release", f.platform.release},
          {"machine", f.platform.machine},
          {"qtVersion", f.platform.toolkit_version}}},
        {"runtime",
         {{"deterministicMode", f.deterministic_mode},
          {"deterministicSeed", f.deterministic_seed},
          {"particles", f.particles},
          {"shockwaves", f.shockwaves}}},
        {"settings", f.settings.is_object() ? f.settings : json::object()},
        {"version", f.version},
        {"window",
         {{"backgroundMode", f.background_mode},
          {"circusWidth", f.circus_width},
          {"edge", f.at_top ? "top" : "bottom"},
          {"height", f.height},
          {"screenWidth", f.screen_width},
          {"taskbarHeight", f.taskbar_height},
          {"uiScale", std::round(f.ui_scale * 1000.0) / 1000.0}}},
    };
}

std::string format_diagnostics(const json& document) {
    return document.dump(2, ' ', /*ensure_ascii=*/true, json::error_handler_t::replace);
}

std::string diagnostics_file_name(const LocalDateTime& utc) {
    return "qmarch-diagnostics-" + utc.stamp() + ".json";
}

}  // namespace qm
