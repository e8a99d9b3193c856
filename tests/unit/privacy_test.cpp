// What is typed never leaves memory: after letters run through the show, no file it writes
// holds them.
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/store.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::ScopedEnv;
using test::ShowRig;

TEST(Privacy, TypedLettersAreNeverWritten) {
    ShowRig r;
    const auto report = r.home.path / "report.json";
    ScopedEnv env("QUILLMARCH_TEST_REPORT", report.c_str());
    QuillMarch& show = r.start();
    const std::string secret = "zqxjvwkpyg";  // no word of the show hides in it
    for (char c : secret) {
        r.probes.down = {c - 'a' + 'A'};
        r.frame(0.05);
        r.probes.down.clear();
        r.frame(0.05);
    }
    for (int i = 0; i < 1300; ++i)
        r.frame(0.05);  // past a periodic statistics save
    show.toggle_deterministic_mode();
    show.quit();

    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(r.home.path)) {
        if (!entry.is_regular_file()) continue;
        ++files;
        const std::string text = read_file(entry.path()).value_or("");
        for (std::size_t len = 3; len <= secret.size(); ++len)
            for (std::size_t at = 0; at + len <= secret.size(); ++at)
                EXPECT_EQ(text.find(secret.substr(at, len)), std::string::npos)
                    << entry.path() << " holds \"" << secret.substr(at, len) << "\"";
    }
    EXPECT_GE(files, 3);  // settings, statistics and the report were all written
}

}  // namespace
}  // namespace qm
