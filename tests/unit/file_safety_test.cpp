// What the settings store does with every kind of file a user, a crash or a hostile link can leave
// in its place: it never destroys what it cannot use, never follows a name into something that is
// not a plain file, and replaces the file in durable steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/stat.h>

#include "fakes.h"
#include "recording_file_system.h"
#include "settings/data_file.h"
#include "settings/settings_store.h"
#include "settings/store.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using test::RecordingFileSystem;
using test::TempHome;

// Each row gets its own Place, so no row sees another row's files. The paths follow the store's
// layout: data_dir/settings.json, a set-aside copy named settings.json.unreadable with an optional
// numeric suffix, and a file outside the data folder that the symlink rows point to.
struct Place {
    TempHome home;
    RecordingFileSystem files;
    fs::path dir() const { return home.data_dir(); }
    fs::path file() const { return dir() / "settings.json"; }
    // aside("") is the first copy's name, and aside(".1") is the next name the store picks when
    // the first is already taken.
    fs::path aside(const char* suffix = "") const {
        return dir() / (std::string("settings.json.unreadable") + suffix);
    }
    fs::path dotfile() const { return home.path / "dotfiles" / "quillmarch.json"; }
};

// With perms none the file keeps the mode it was created with; otherwise the mode is set after the
// text is written.
void put(const fs::path& p, const std::string& text, fs::perms perms = fs::perms::none) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    if (perms != fs::perms::none) fs::permissions(p, perms);
}

std::string text_of(const fs::path& p) {
    return read_file(p).value_or("<none>");
}

fs::perms perms_of(const fs::path& p) {
    // Masking with perms::all keeps only the nine read, write and execute bits, so comparisons
    // against OWNER_ONLY ignore special bits.
    return fs::status(p).permissions() & fs::perms::all;
}

// What one start of the store saw: a read, an update that stores "edge": "top", a second read.
struct Seen {
    json first_read;
    // What update() returned, that is, whether the new map reached the disk.
    bool wrote = false;
    json second_read;
    // True when the store has given up on the file and keeps the settings only in memory for this
    // run.
    bool in_memory = false;
    std::string output;
};

// The exact text the store writes for a map holding only edge: two-space indent and no trailing
// newline. The symlink row shows that existing keys are merged in, in name order.
const std::string EDGE_TOP = "{\n  \"edge\": \"top\"\n}";
// 0600, the mode several rows expect to survive being set aside and replaced.
constexpr fs::perms OWNER_ONLY = fs::perms::owner_read | fs::perms::owner_write;

// arrange prepares the folder before the store starts, and check runs after the store has been
// destroyed.
struct Row {
    const char* name;
    std::function<void(Place&)> arrange;
    std::function<void(const Place&, const Seen&)> check;
};

TEST(SettingsFileSafety, EveryKindOfFileInThePlaceOfTheSettings) {
    // 100,000 open brackets followed by 100,000 close brackets. The row expects the store to treat
    // this as unusable: defaults are read and the text is kept aside unchanged.
    const std::string nested =
        "{\"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    // 2u << 20 is 2,097,152 x characters, so the file is about twice the 1 MiB limit named in the
    // row.
    const std::string huge = "{\"a\": \"" + std::string(2u << 20, 'x') + "\"}";
    const Row rows[] = {
        {"nested 100,000 deep: kept aside, defaults used", [&](Place& p) { put(p.file(), nested); },
         [&](const Place& p, const Seen& s) {
             EXPECT_EQ(s.first_read, json::object());
             EXPECT_EQ(text_of(p.aside()), nested);
             EXPECT_TRUE(s.wrote);
             EXPECT_EQ(text_of(p.file()), EDGE_TOP);
             EXPECT_EQ(s.output, "");
         }},
        {"larger than 1 MiB: kept aside unread", [&](Place& p) { put(p.file(), huge); },
         [&](const Place& p, const Seen& s) {
             EXPECT_EQ(s.first_read, json::object());
             EXPECT_EQ(fs::file_size(p.aside()), huge.size());
             EXPECT_EQ(text_of(p.file()), EDGE_TOP);
         }},
        {"permission denied: nothing written, the run works in memory",
         [](Place& p) {
             put(p.file(), R"({"edge": "bottom", "posX": 5})");
             // failing names RecordingFileSystem operations that should fail. A failed read must
             // not count as a broken file: nothing is moved, and the update lives only in memory,
             // where the second read still sees it.
             p.files.failing = {"read"};
         },
         [](const Place& p, const Seen& s) {
             EXPECT_EQ(s.first_read, json::object());
             EXPECT_FALSE(s.wrote);
             EXPECT_TRUE(s.in_memory);
             EXPECT_EQ(s.second_read, (json{{"edge", "top"}}));
             EXPECT_EQ(text_of(p.file()), R"({"edge": "bottom", "posX": 5})");
             EXPECT_FALSE(fs::exists(p.aside()));
             EXPECT_NE(s.output.find("left untouched this run (Permission denied)"),
                       std::string::npos)
                 << s.output;
         }},
        {"no copy can be made: the original stays untouched",
         [](Place& p) {
             put(p.file(), "circusWidth = 5");
             // If no copy can be kept aside, the original must not be replaced, so the store falls
             // back to memory.
             p.files.failing = {"move_aside"};
         },
         [](const Place& p, const Seen& s) {
             EXPECT_FALSE(s.wrote);
             EXPECT_TRUE(s.in_memory);
             EXPECT_EQ(text_of(p.file()), "circusWidth = 5");
             EXPECT_NE(s.output.find("could not be kept aside"), std::string::npos) << s.output;
         }},
        {"a second incident keeps the first one's copy",
         [](Place& p) {
             put(p.aside(), "first incident");
             put(p.file(), "second incident");
         },
         [](const Place& p, const Seen&) {
             EXPECT_EQ(text_of(p.aside()), "first incident");
             // The earlier copy keeps its name, and the new one takes the first free numbered
             // name.
             EXPECT_EQ(text_of(p.aside(".1")), "second incident");
             EXPECT_EQ(text_of(p.file()), EDGE_TOP);
         }},
        {"the copy's name taken by a folder: the next number",
         [](Place& p) {
             // A folder holding the copy's name is skipped rather than removed, so the copy goes
             // to .1.
             fs::create_directories(p.aside());
             put(p.file(), "[1, 2]");
         },
         [](const Place& p, const Seen&) {
             EXPECT_TRUE(fs::is_directory(p.aside()));
             EXPECT_EQ(text_of(p.aside(".1")), "[1, 2]");
         }},
        {"a symlink: its target is updated, the link stays",
         [](Place& p) {
             put(p.dotfile(), R"({"mine": 1})");
             fs::create_directories(p.dir());
             // The relative target resolves from the link's folder, home/.quillmarch, up to
             // home/dotfiles. The check expects the merged map in the target and no leftover .tmp
             // file beside either the link or the target.
             fs::create_symlink("../dotfiles/quillmarch.json", p.file());
         },
         [](const Place& p, const Seen& s) {
             EXPECT_EQ(s.first_read, (json{{"mine", 1}}));
             EXPECT_TRUE(fs::is_symlink(p.file()));
             EXPECT_EQ(text_of(p.dotfile()), "{\n  \"edge\": \"top\",\n  \"mine\": 1\n}");
             for (const auto& folder : {p.dir(), p.dotfile().parent_path()})
                 for (const auto& e : fs::directory_iterator(folder))
                     EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos);
         }},
        {"a symlink to an unusable file: set aside beside its target",
         [](Place& p) {
             // The copy is made beside the target as quillmarch.json.unreadable, not beside the
             // link, and both the copy and the rewritten target keep 0600.
             put(p.dotfile(), "oops", OWNER_ONLY);
             fs::create_directories(p.dir());
             fs::create_symlink(p.dotfile(), p.file());
         },
         [](const Place& p, const Seen&) {
             EXPECT_TRUE(fs::is_symlink(p.file()));
             fs::path kept = p.dotfile();
             kept += ".unreadable";
             EXPECT_EQ(text_of(kept), "oops");
             EXPECT_EQ(perms_of(kept), OWNER_ONLY);
             EXPECT_EQ(text_of(p.dotfile()), EDGE_TOP);
             EXPECT_EQ(perms_of(p.dotfile()), OWNER_ONLY);
         }},
        {"0600 stays 0600", [](Place& p) { put(p.file(), R"({"edge": "bottom"})", OWNER_ONLY); },
         [](const Place& p, const Seen& s) {
             EXPECT_TRUE(s.wrote);
             EXPECT_EQ(perms_of(p.file()), OWNER_ONLY);
         }},
        {"an unusable 0600 file: the copy and the new file stay 0600",
         [](Place& p) { put(p.file(), "{oops", OWNER_ONLY); },
         [](const Place& p, const Seen&) {
             EXPECT_EQ(perms_of(p.aside()), OWNER_ONLY);
             EXPECT_EQ(perms_of(p.file()), OWNER_ONLY);
         }},
        {"a FIFO is neither read nor copied",
         [](Place& p) {
             fs::create_directories(p.dir());
             // mkfifo returns 0 on success. A failing ASSERT here only returns from the lambda, so
             // the store still runs for this row.
             ASSERT_EQ(mkfifo(p.file().c_str(), 0644), 0);
         },
         [](const Place& p, const Seen& s) {
             EXPECT_FALSE(s.wrote);
             EXPECT_TRUE(fs::is_fifo(p.file()));
             EXPECT_FALSE(fs::exists(p.aside()));
             EXPECT_NE(s.output.find("(a pipe)"), std::string::npos) << s.output;
         }},
        {"a folder in the file's place", [](Place& p) { fs::create_directories(p.file()); },
         [](const Place& p, const Seen& s) {
             EXPECT_FALSE(s.wrote);
             EXPECT_TRUE(fs::is_directory(p.file()));
             EXPECT_NE(s.output.find("(a folder)"), std::string::npos) << s.output;
         }},
        {"a link to a system file that is no plain file",
         [](Place& p) {
             fs::create_directories(p.dir());
             // A procfs entry reached through a link: the store reads an empty map, writes
             // nothing, copies nothing and leaves the link in place.
             fs::create_symlink("/proc/self/environ", p.file());
         },
         [](const Place& p, const Seen& s) {
             EXPECT_EQ(s.first_read, json::object());
             EXPECT_FALSE(s.wrote);
             EXPECT_TRUE(fs::is_symlink(p.file()));
             EXPECT_FALSE(fs::exists(p.aside()));
         }},
        {"stale temporary files of our naming are removed at start-up",
         [](Place& p) {
             put(p.dir() / "settings.json.tmp123456", "{");
             put(p.dir() / "settings.json.tmp7", "{");
             // Only settings.json.tmp followed by digits counts as the store's own leftover, so
             // tmpX and files with another base name stay.
             put(p.dir() / "settings.json.tmpX", "someone else's");
             put(p.dir() / "notes.tmp123456", "someone else's");
         },
         [](const Place& p, const Seen&) {
             EXPECT_FALSE(fs::exists(p.dir() / "settings.json.tmp123456"));
             EXPECT_FALSE(fs::exists(p.dir() / "settings.json.tmp7"));
             EXPECT_TRUE(fs::exists(p.dir() / "settings.json.tmpX"));
             EXPECT_TRUE(fs::exists(p.dir() / "notes.tmp123456"));
         }},
        {"a write: temporary file put on the disk, rename, folder put on the disk", [](Place&) {},
         [](const Place& p, const Seen&) {
             // changes() names each mutating call with the file names it touched. The order shows
             // the new text is written to a temporary file, renamed over the target, and then the
             // folder is synced so the rename itself is durable.
             EXPECT_EQ(p.files.changes(), (std::vector<std::string>{
                                              "create_directories .quillmarch",
                                              "write_new settings.json.tmp",
                                              "replace settings.json.tmp settings.json",
                                              "sync_directory .quillmarch",
                                          }));
         }},
        {"a failed rename leaves the file and no temporary file",
         [](Place& p) {
             put(p.file(), R"({"edge": "bottom"})");
             // With the rename failing, the store must delete its temporary file. A count of one
             // entry in the folder proves that only settings.json remains.
             p.files.failing = {"replace"};
         },
         [](const Place& p, const Seen& s) {
             EXPECT_FALSE(s.wrote);
             EXPECT_FALSE(s.in_memory);  // the next change tries again
             EXPECT_EQ(text_of(p.file()), R"({"edge": "bottom"})");
             int entries = 0;
             for (const auto& e : fs::directory_iterator(p.dir()))
                 (void)e, ++entries;
             EXPECT_EQ(entries, 1);
         }},
    };
    // SCOPED_TRACE tags every failure inside the loop with the row's name.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Place place;
        row.arrange(place);
        Seen seen;
        testing::internal::CaptureStdout();
        {
            SettingsStore store(place.dir(), place.files);
            seen.first_read = store.read_map();
            seen.wrote = store.update([](Settings& s) { s.edge = "top"; });
            seen.second_read = store.read_map();
            seen.in_memory = store.in_memory();
        }
        seen.output = testing::internal::GetCapturedStdout();
        row.check(place, seen);
    }
}

// The program never writes what it would refuse to read back.
TEST(SettingsFileSafety, AMapThatWouldGrowPastTheLimitIsNotWritten) {
    // The loop keeps adding ",deep" (121 characters) until the text reaches 60,000. Starting from
    // 130 characters, that takes 495 additions: 496 lists and 60,027 characters after the closing
    // "]}". Pretty-printing puts each of a list's 60 levels on its own indented lines, so the
    // written form would pass the limit. update() must refuse and leave the file as it was.
    TempHome home;
    // Lists nested 60 deep, repeated: small as typed, large with one element per indented line.
    std::string deep = std::string(60, '[') + std::string(60, ']');
    std::string text = "{\"deep\": [" + deep;
    while (text.size() < 60000)
        text += "," + deep;
    text += "]}";
    put(home.settings(), text);
    SettingsStore store(home.data_dir());
    // Reading succeeds, so the refusal comes only from the size of what would be written.
    ASSERT_EQ(store.read_map().size(), 1u);
    EXPECT_FALSE(store.update([](Settings& s) { s.edge = "top"; }));
    EXPECT_EQ(text_of(home.settings()), text);
}

// The files written once (the diagnostics export, the autostart entry) take the same durable
// path, without the size limit of the files the program reads back.
TEST(SettingsFileSafety, EveryOtherFileIsWrittenTheSameWay) {
    TempHome home;
    const fs::path folder = home.path / "autostart";
    const fs::path entry = folder / "quillmarch.desktop";
    const std::string big(MAX_FILE_BYTES + 10, 'x');
    // The text is past MAX_FILE_BYTES, and it is still written whole, so the read limit does not
    // apply to these files.
    ASSERT_TRUE(write_file_atomic(entry, big));  // the folder is created
    EXPECT_EQ(fs::file_size(entry), big.size());

    // A link kept by the user: its target is updated with its permission bits, the link stays;
    // what a crash left of an earlier write goes, files of other names stay.
    const fs::path mine = home.path / "dotfiles" / "quillmarch.desktop";
    put(mine, "old", OWNER_ONLY);
    fs::remove(entry);
    fs::create_symlink(mine, entry);
    // The leftover carries the entry's name with digits after .tmp, so it is removed; the file
    // with another base name stays.
    put(folder / "quillmarch.desktop.tmp042042", "half");
    put(folder / "other.desktop.tmp042042", "someone else's");
    RecordingFileSystem files;
    ASSERT_TRUE(write_durably(files, entry, "new"));
    EXPECT_TRUE(fs::is_symlink(entry));
    EXPECT_EQ(text_of(mine), "new");
    EXPECT_EQ(perms_of(mine), OWNER_ONLY);
    EXPECT_FALSE(fs::exists(folder / "quillmarch.desktop.tmp042042"));
    EXPECT_TRUE(fs::exists(folder / "other.desktop.tmp042042"));
    // The stale temporary file is removed first. create_directories and sync_directory name
    // dotfiles, the target's folder, because the temporary file is written and renamed beside the
    // target rather than beside the link.
    EXPECT_EQ(files.changes(), (std::vector<std::string>{
                                   "remove quillmarch.desktop.tmp",
                                   "create_directories dotfiles",
                                   "write_new quillmarch.desktop.tmp",
                                   "replace quillmarch.desktop.tmp quillmarch.desktop",
                                   "sync_directory dotfiles",
                               }));

    files.failing = {"replace"};
    // A failed rename returns false and leaves the target holding the previous text.
    EXPECT_FALSE(write_durably(files, entry, "newer"));
    EXPECT_EQ(text_of(mine), "new");
}

}  // namespace
}  // namespace qm
