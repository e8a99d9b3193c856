#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "settings/file_system.h"

namespace qm {

// The most the settings layer reads of a file, and the deepest nesting of lists and maps it
// takes in one. Anything beyond counts as unusable, so that nothing it keeps can make a writer
// recurse deeply or write a file much larger than the one it read.
inline constexpr std::size_t MAX_FILE_BYTES = std::size_t{1} << 20;
inline constexpr int MAX_NESTING = 64;

// A file of the data directory that the program reads and rewrites whole (the settings, the
// statistics). It never destroys what it cannot use: a file that is there but unusable is renamed
// aside ("settings.json.unreadable", then ".unreadable.1", ...; an earlier one is never replaced)
// before anything else happens to it. When it cannot be set aside, or cannot even be read, it is
// left alone for the rest of the run: nothing writes it, and one line on standard output says so.
// Replaces `path` in one step: a temporary file beside the file a link leads to (the link stays),
// put on the disk, renamed over it, and the folder put on the disk; the folder is created first.
// The replaced file's permission bits carry over (`mode_if_new` serves when nothing is replaced).
// Temporary files of our naming that an earlier crash left beside it are removed first. False when
// a step failed; what was there is then untouched.
bool write_durably(FileSystem& fs, const std::filesystem::path& path, std::string_view bytes,
                   std::optional<unsigned> mode_if_new = std::nullopt);

class DataFile {
  public:
    explicit DataFile(std::filesystem::path path, FileSystem& fs = system_file_system());

    const std::filesystem::path& path() const { return path_; }

    // The bytes of the regular file at the path (links followed) when it holds at most
    // MAX_FILE_BYTES; nothing when it is missing, too large (it is set aside at once) or cannot be
    // read (it is left alone). Nothing either once the file is left alone.
    std::optional<std::string> read();
    // What `read` gave cannot be used (`why`): the file is set aside, or left alone when that
    // fails.
    void set_aside(std::string_view why);
    // Replaces the file in one step: a temporary file beside the file a link leads to (the link
    // stays), put on the disk, renamed over it, and the folder put on the disk. The replaced
    // file's permission bits carry over. False when the file is left alone, the bytes exceed
    // MAX_FILE_BYTES (the program never writes what it would refuse to read) or a step failed.
    bool write(std::string_view bytes);
    bool left_alone() const { return left_alone_; }
    // Removes temporary files of our naming beside the file, which a crash between writing and
    // renaming leaves behind.
    void remove_stale_temporaries();

  private:
    void leave_alone(std::string_view why);

    std::filesystem::path path_;
    FileSystem& fs_;
    bool left_alone_ = false;
    // The permission bits of a file set aside, for the file that takes its place.
    std::optional<unsigned> set_aside_mode_;
};

}  // namespace qm
