// The data directory on Windows: %APPDATA%\QuillMarch, read as UTF-16 so that a user name outside
// the ANSI code page stays intact; the relative "QuillMarch" when APPDATA is unset or empty.
#include <cstdlib>
#include <string>

#include "platform/platform.h"

namespace qm::platform {

std::filesystem::path data_directory() {
    const wchar_t* base = _wgetenv(L"APPDATA");
    if (!base || !*base) return std::filesystem::path(L"QuillMarch");
    return std::filesystem::path(std::wstring(base)) / L"QuillMarch";
}

}  // namespace qm::platform
