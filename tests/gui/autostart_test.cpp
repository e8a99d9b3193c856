// The XDG autostart entry: whatever the program's path holds, the session starts that program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "platform/platform.h"

namespace {

// What a desktop session does with the Exec key: the string escapes first, then %% as one %,
// then the double-quoted argument's own escapes.
std::string exec_argument(const std::string& entry) {
    std::istringstream lines(entry);
    std::string line;
    while (std::getline(lines, line) && line.rfind("Exec=", 0) != 0) {
    }
    std::string value = line.substr(5), unescaped, argument;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == '\\') ++i;
        if (value[i] == '%' && i + 1 < value.size() && value[i + 1] == '%') ++i;
        unescaped += value[i];
    }
    EXPECT_TRUE(unescaped.size() >= 2 && unescaped.front() == '"' && unescaped.back() == '"')
        << unescaped;
    for (size_t i = 1; i + 1 < unescaped.size(); ++i) {
        if (unescaped[i] == '\\') ++i;
        argument += unescaped[i];
    }
    return argument;
}

TEST(Autostart, TheEntryStartsTheProgramWhateverItsPathHolds) {
    const std::string paths[] = {
        "/usr/bin/quillmarch",
        "/home/a b/My Apps/quillmarch",
        "/opt/it's \"quoted\"/quillmarch",
        "/tmp/$HOME `id` \\x/100% done/quillmarch",
    };
    for (const std::string& path : paths) {
        const std::string entry = qm::platform::autostart_text(path);
        EXPECT_EQ(exec_argument(entry), path) << entry;
        EXPECT_NE(entry.find("[Desktop Entry]\nType=Application\n"), std::string::npos);
    }
}

TEST(Autostart, ALineBreakInThePathCannotAddKeys) {
    const std::string entry = qm::platform::autostart_text("/tmp/x\nHidden=true/quillmarch");
    EXPECT_EQ(entry.find("\nHidden="), std::string::npos) << entry;
}

TEST(Autostart, TheEntryLivesInTheUsersAutostartFolder) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/qm-config", 1);
    EXPECT_EQ(qm::platform::autostart_path(), "/tmp/qm-config/autostart/QuillMarch.desktop");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(qm::platform::autostart_path().parent_path().parent_path().filename(), ".config");
    if (old) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
