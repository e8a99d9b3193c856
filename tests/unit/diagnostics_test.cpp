// The diagnostics export: the document byte for byte, where it goes, what the strip says, and
// that nothing typed ever ends up in it.
#include <gtest/gtest.h>

#include <fstream>

#include "settings/store.h"
#include "show/diagnostics.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::ScopedEnv;
using test::ShowRig;

// Fixed facts for the document tests. deterministic_mode is left at its default, which the
// expected document shows as false, and no environment entries are set, so "env" comes out empty.
DiagnosticsFacts facts() {
    DiagnosticsFacts f;
    f.settings_path = "/home/u/.quillmarch/settings.json";
    f.utc = {2026, 3, 14, 8, 30, 15};
    f.platform.system = "Linux";
    f.platform.release = "6.1.0";
    f.platform.machine = "x86_64";
    f.platform.toolkit_version = "6.4.2";
    f.input = "xinput2";
    f.deterministic_seed = 424242;
    f.particles = 12;
    f.shockwaves = 1;
    f.version = "1.3.0";
    f.background_mode = "transparent";
    f.circus_width = 1920;
    f.height = 150;
    f.screen_width = 1920;
    f.taskbar_height = 80;
    f.ui_scale = 1.333333;
    return f;
}

TEST(Diagnostics, TheDocumentByteForByte) {
    DiagnosticsFacts f = facts();
    f.settings = json{{"theme", "neon"}, {"Zebra", 1}, {"caf\xc3\xa9", true}};
    EXPECT_EQ(format_diagnostics(build_diagnostics_payload(f)),
              R"({
  "env": {},
  "files": {
    "settingsPath": "/home/u/.quillmarch/settings.json"
  },
  "generatedAtUtc": "2026-03-14T08:30:15Z",
  "input": {
    "backend": "xinput2",
    "state": "available"
  },
  "platform": {
    "machine": "x86_64",
    "qtVersion": "6.4.2",
    "release": "6.1.0",
    "system": "Linux"
  },
  "runtime": {
    "deterministicMode": false,
    "deterministicSeed": 424242,
    "particles": 12,
    "shockwaves": 1
  },
  "settings": {
    "Zebra": 1,
    "caf\u00e9": true,
    "theme": "neon"
  },
  "version": "1.3.0",
  "window": {
    "backgroundMode": "transparent",
    "circusWidth": 1920,
    "edge": "bottom",
    "height": 150,
    "screenWidth": 1920,
    "taskbarHeight": 80,
    "uiScale": 1.333
  }
})");
    // The name is built from the UTC fields as YYYYMMDD-HHMMSS.
    EXPECT_EQ(diagnostics_file_name(f.utc), "qmarch-diagnostics-20260314-083015.json");
    f.ui_scale = 1.25;
    // An "unavailable: " prefix turns into backend "none", with the text after the prefix as the
    // state.
    f.input = "unavailable: no X server";
    const json doc = build_diagnostics_payload(f);
    // Rounding does not pad: 1.25 stays "1.25".
    EXPECT_EQ(doc["window"]["uiScale"].dump(), "1.25");
    EXPECT_EQ(doc["input"], (json{{"backend", "none"}, {"state", "no X server"}}));
}

// Only variables that are set and non-empty appear in "env", so the empty seed and the unset scale
// are both absent. The file goes under data_dir()/diagnostics, named from the rig's clock. The
// host gets one line, and the strip shows green text 36 px above 135 at size 10.
TEST(Diagnostics, ExportWritesTheFileAndSaysSo) {
    ScopedEnv mode("QUILLMARCH_DETERMINISTIC_MODE", "off");
    ScopedEnv seed("QUILLMARCH_TIMELINE_SEED", "");  // set but empty: left out
    ScopedEnv scale("QUILLMARCH_UI_SCALE", nullptr);
    ShowRig r;
    QuillMarch& show = r.start();
    // Written after start, so the broken JSON is seen only by the export, which then reports
    // settings as an empty object.
    r.home.write_settings("{broken");  // read afresh at the export
    const auto path = show.export_diagnostics();
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, r.home.data_dir() / "diagnostics" / "qmarch-diagnostics-20261216-133015.json");
    const json doc = json::parse(*read_file(*path));
    EXPECT_EQ(doc["env"], (json{{"QUILLMARCH_DETERMINISTIC_MODE", "off"}}));
    EXPECT_EQ(doc["settings"], json::object());
    EXPECT_EQ(doc["window"]["edge"], "bottom");
    EXPECT_EQ(doc["files"]["settingsPath"], (r.home.data_dir() / "settings.json").string());
    EXPECT_EQ(r.host.lines,
              (std::vector<std::string>{"[diagnostics] exported: " + path->string()}));
    const auto& texts = show.effects().texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "Diagnostics exported");
    EXPECT_EQ(texts.back().color, "#9DFF9D");
    EXPECT_EQ(texts.back().y, 135 - 36);
    EXPECT_EQ(texts.back().size, 10);
}

// A plain file named "diagnostics" stands where the folder must go, so the export returns no path,
// logs exactly one failure line and shows "Diagnostics failed" in red.
TEST(Diagnostics, AFailedExportSaysWhy) {
    ShowRig r;
    QuillMarch& show = r.start();
    std::ofstream(r.home.data_dir() / "diagnostics") << "a file where the folder should be";
    EXPECT_FALSE(show.export_diagnostics().has_value());
    ASSERT_EQ(r.host.lines.size(), 1u);
    EXPECT_TRUE(r.host.lines[0].starts_with("[diagnostics] export failed: ")) << r.host.lines[0];
    EXPECT_EQ(show.effects().texts().back().text, "Diagnostics failed");
    EXPECT_EQ(show.effects().texts().back().color, "#FFAAAA");
}

// After typing "xyzqvmagic", neither the word nor any piece of it may appear in the exported text.
TEST(Diagnostics, NothingTypedEverReachesTheDocument) {
    ShowRig r;
    QuillMarch& show = r.start();
    r.type("xyzqvmagic");
    const auto path = show.export_diagnostics();
    ASSERT_TRUE(path.has_value());
    const std::string text = *read_file(*path);
    for (const char* word : {"magic", "xyzqv", "qvmag", "gic"})
        EXPECT_EQ(text.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace qm
