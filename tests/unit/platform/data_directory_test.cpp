// Where the program keeps its files, whatever the session's environment says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <pwd.h>
#include <unistd.h>

#include "platform/platform.h"

namespace qm {
namespace {

// Sets or removes HOME for one scope. When the scope ends it puts back the earlier value, or
// removes HOME again if there was none.
class HomeVariable {
  public:
    explicit HomeVariable(const char* value) {
        if (const char* old = std::getenv("HOME")) old_ = old;
        if (value) {
            setenv("HOME", value, 1);
        } else {
            unsetenv("HOME");
        }
    }
    ~HomeVariable() {
        if (old_) {
            setenv("HOME", old_->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
    }

  private:
    std::optional<std::string> old_;
};

TEST(DataDirectory, HomeFromTheEnvironmentElseFromTheUserDatabase) {
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(entry, nullptr);
    const std::filesystem::path from_database =
        std::filesystem::path(entry->pw_dir) / ".quillmarch";
    // An unset HOME and an empty one both fall back to the home directory in the user database.
    const std::pair<const char*, std::filesystem::path> cases[] = {
        {"/srv/someone", "/srv/someone/.quillmarch"},
        {nullptr, from_database},
        {"", from_database},
    };
    for (const auto& [home, expected] : cases) {
        // Declared inside the loop, so each case restores HOME before the next case runs.
        HomeVariable env(home);
        EXPECT_EQ(platform::data_directory(), expected) << (home ? home : "(unset)");
    }
}

}  // namespace
}  // namespace qm
