// The data directory on Windows: %APPDATA%\QuillMarch, read as UTF-16 so that a user name outside
// the ANSI code page stays intact. When a session leaves APPDATA unset or empty, the system's own
// record of the user's roaming folder, never the folder the program happened to be started in.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <cstdlib>
#include <string>

#include "platform/platform.h"

namespace qm::platform {

namespace {

std::wstring known_roaming_folder() {
    PWSTR found = nullptr;
    std::wstring folder;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &found) == S_OK && found)
        folder = found;
    CoTaskMemFree(found);
    return folder;
}

}  // namespace

std::filesystem::path data_directory() {
    const wchar_t* env = _wgetenv(L"APPDATA");
    const std::wstring base = env && *env ? std::wstring(env) : known_roaming_folder();
    // A user without any profile: the last resort is the current folder.
    if (base.empty()) return std::filesystem::path(L"QuillMarch");
    return std::filesystem::path(base) / L"QuillMarch";
}

}  // namespace qm::platform
