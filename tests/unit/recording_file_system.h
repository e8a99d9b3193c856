/*
 * Wraps the real file system so that each read and change is logged as the operation name plus
 * file names, and any operation listed in failing can be made to fail. Each logged method notes
 * itself first, then either returns a failure without touching the disk or forwards to the
 * system's file system. permissions, link_target and list are forwarded without logging. Tests set
 * up failures, run code that writes, and compare changes() against the expected steps.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "settings/file_system.h"

namespace qm::test {

// The system's file operations, logged by name and file name (the digits of a temporary name
// dropped), with chosen operations made to fail as a full disk or a denied permission would.
class RecordingFileSystem final : public FileSystem {
  public:
    std::vector<std::string> log;
    // Only read, create_directories, write_new, replace and move_aside check this set; the other
    // operations always forward.
    std::set<std::string> failing;  // "read", "move_aside", "write_new", "replace", ...

    FileRead read(const std::filesystem::path& path, std::size_t limit) override {
        note("read", path);
        // A failed read reports a permission error as its reason instead of reading.
        if (failing.count("read")) {
            FileRead r;
            r.status = FileRead::Status::Failed;
            r.reason = "Permission denied";
            return r;
        }
        return real_.read(path, limit);
    }
    std::optional<unsigned> permissions(const std::filesystem::path& path) override {
        return real_.permissions(path);
    }
    std::optional<std::filesystem::path> link_target(const std::filesystem::path& path) override {
        return real_.link_target(path);
    }
    bool create_directories(const std::filesystem::path& dir) override {
        note("create_directories", dir);
        // A listed failure returns false before the real call, so nothing is created.
        return !failing.count("create_directories") && real_.create_directories(dir);
    }
    Outcome write_new(const std::filesystem::path& path, std::string_view bytes,
                      std::optional<unsigned> mode) override {
        note("write_new", path);
        if (failing.count("write_new")) return Outcome::Failed;
        return real_.write_new(path, bytes, mode);
    }
    bool replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        note("replace", from, to);
        return !failing.count("replace") && real_.replace(from, to);
    }
    Outcome move_aside(const std::filesystem::path& from,
                       const std::filesystem::path& to) override {
        note("move_aside", from, to);
        if (failing.count("move_aside")) return Outcome::Failed;
        return real_.move_aside(from, to);
    }
    bool sync_directory(const std::filesystem::path& dir) override {
        note("sync_directory", dir);
        return real_.sync_directory(dir);
    }
    bool remove(const std::filesystem::path& path) override {
        note("remove", path);
        return real_.remove(path);
    }
    std::vector<std::string> list(const std::filesystem::path& dir) override {
        return real_.list(dir);
    }

    // The logged steps that change something on the disk, in order.
    std::vector<std::string> changes() const {
        std::vector<std::string> out;
        for (const std::string& entry : log)
            if (entry.rfind("read", 0) != 0) out.push_back(entry);
        return out;
    }

  private:
    static std::string name(const std::filesystem::path& p) {
        std::string n = p.filename().string();
        // Cuts whatever follows the last ".tmp", so a name like stats.json.tmp4821 is logged as
        // stats.json.tmp and logs compare equal whatever digits the temporary name got.
        const std::size_t tmp = n.rfind(".tmp");
        if (tmp != std::string::npos) n.resize(tmp + 4);
        return n;
    }
    void note(const char* op, const std::filesystem::path& a) {
        log.push_back(std::string(op) + " " + name(a));
    }
    void note(const char* op, const std::filesystem::path& a, const std::filesystem::path& b) {
        log.push_back(std::string(op) + " " + name(a) + " " + name(b));
    }

    // The system's file system, which does the work for every call that is not made to fail.
    FileSystem& real_ = system_file_system();
};

}  // namespace qm::test
