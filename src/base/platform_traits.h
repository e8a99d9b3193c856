#pragma once

#include <string>
#include <string_view>

namespace qm {

// What the show needs to know of the system it runs on. The platform layer fills it in; the show
// never asks the operating system itself.
struct PlatformTraits {
    // The system's own name: "Windows", "Darwin" or "Linux".
    std::string_view system = "Linux";
    // Unscaled pixels left free below a strip at the bottom edge for the taskbar or dock.
    int base_taskbar_height = 80;
    // The canvas background: the key colour the window system makes transparent, or the grey a
    // translucent macOS window shows through.
    std::string_view canvas_background = "#FF00FF";
    // The quit chord and its banner name Command instead of Control (macOS).
    bool command_key = false;
    // For the diagnostics: the system's release and processor, and the version of the toolkit the
    // program runs on.
    std::string release;
    std::string machine;
    std::string toolkit_version;
};

}  // namespace qm
