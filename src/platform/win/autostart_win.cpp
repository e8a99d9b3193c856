// Starting with Windows: a batch file in the user's Startup folder, which the system runs at
// every logon.
#include <cstdlib>

#include "platform/platform.h"

namespace qm::platform {

std::filesystem::path autostart_path() {
    const char* appdata = std::getenv("APPDATA");
    return std::filesystem::path(appdata ? appdata : "") / "Microsoft" / "Windows" / "Start Menu" /
           "Programs" / "Startup" / "QuillMarch.bat";
}

// The empty pair of quotes is the window title that start expects before a quoted program.
std::string autostart_text(const std::string& executable) {
    return "@echo off\r\nstart \"\" \"" + executable + "\"\r\n";
}

}  // namespace qm::platform
