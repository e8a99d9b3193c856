#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "base/clock.h"
#include "base/platform_traits.h"

namespace qm {

using json = nlohmann::json;

// What the diagnostics document reports, gathered from the running show. Nothing typed, nor
// anything derived from it, is among it.
struct DiagnosticsFacts {
    std::map<std::string, std::string> env;  // the program's variables set to non-empty values
    std::string settings_path;
    json settings = json::object();  // the settings file as it is now, {} when unusable
    LocalDateTime utc;
    PlatformTraits platform;
    std::string input;  // how global input is read, or why it is not
    bool deterministic_mode = false;
    long long deterministic_seed = 0;
    std::size_t particles = 0, shockwaves = 0;
    std::string version;
    std::string background_mode;
    int circus_width = 0, height = 0, screen_width = 0, taskbar_height = 0;
    bool at_top = false;
    double ui_scale = 1.0;
};

json build_diagnostics_payload(const DiagnosticsFacts& facts);
// Sorted keys, two-space indent, \u escapes, no newline after the closing brace.
std::string format_diagnostics(const json& document);
// "qmarch-diagnostics-YYYYMMDD-HHMMSS.json" for a UTC time.
std::string diagnostics_file_name(const LocalDateTime& utc);

}  // namespace qm
