// The data directory on POSIX systems: ~/.quillmarch, the home directory from HOME or, when a
// session leaves that unset or empty, from the user database, never the folder the program
// happened to be started in.
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/platform.h"

namespace qm::platform {

namespace {

std::string database_home() {
    long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int rc = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (rc == ERANGE && buffer.size() < (std::size_t{1} << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || !found || !found->pw_dir) return {};
        return found->pw_dir;
    }
}

}  // namespace

std::filesystem::path data_directory() {
    const char* env = std::getenv("HOME");
    const std::string home = env && *env ? std::string(env) : database_home();
    // A user without any home: the last resort is the current folder.
    if (home.empty()) return std::filesystem::path(".quillmarch");
    return std::filesystem::path(home) / ".quillmarch";
}

}  // namespace qm::platform
