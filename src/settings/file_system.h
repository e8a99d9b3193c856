#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// What reading a file found.
struct FileRead {
    enum class Status {
        Missing,     // nothing has that name, or a link leads nowhere
        Read,        // a regular file, read in full
        TooLarge,    // a regular file above the limit, left unread
        NotRegular,  // a folder, pipe, device, socket, or a system file whose size is no real size
        Failed,      // it is there but cannot be read (permission, input/output error)
    };
    Status status = Status::Missing;
    std::string bytes;   // when Read
    std::string reason;  // when NotRegular or Failed: why, in words
};

// How an operation that must not replace anything ended.
enum class Outcome { Done, NameTaken, Failed };

// The few file operations the settings layer needs, one implementation per system. Tests wrap the
// system's one to record the order of the steps or to make one of them fail.
class FileSystem {
  public:
    virtual ~FileSystem() = default;

    // Follows links; reads at most `limit` bytes.
    virtual FileRead read(const std::filesystem::path& path, std::size_t limit) = 0;
    // The permission bits of what `path` names (links followed); nothing when it does not exist.
    virtual std::optional<unsigned> permissions(const std::filesystem::path& path) = 0;
    // Whether `path` itself is a symbolic link, and where it leads.
    virtual std::optional<std::filesystem::path> link_target(const std::filesystem::path& path) = 0;
    virtual bool create_directories(const std::filesystem::path& dir) = 0;
    // Creates `path`, which nothing may name yet, writes `bytes`, gives it the permission bits
    // `mode` when set, and has the system put it on the disk before it returns. What it created
    // is removed again when a step fails.
    virtual Outcome write_new(const std::filesystem::path& path, std::string_view bytes,
                              std::optional<unsigned> mode) = 0;
    // Renames `from` to `to` in one step, replacing what `to` named.
    virtual bool replace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Renames `from` to `to` only when nothing has that name yet.
    virtual Outcome move_aside(const std::filesystem::path& from,
                               const std::filesystem::path& to) = 0;
    // Has the system put a folder's entries (a rename in it) on the disk, where it can.
    virtual bool sync_directory(const std::filesystem::path& dir) = 0;
    virtual bool remove(const std::filesystem::path& path) = 0;
    // The names in a folder; empty when it cannot be listed.
    virtual std::vector<std::string> list(const std::filesystem::path& dir) = 0;
};

// This system's file operations.
FileSystem& system_file_system();

}  // namespace qm
