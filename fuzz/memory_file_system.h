#pragma once

// A file system in memory for the fuzz targets: the store's and the tracker's whole logic (set
// aside, left alone, atomic replace) runs on it without touching the disk, so a run of millions
// of inputs leaves nothing behind and every input starts from the same state.
#include <map>
#include <string>

#include "settings/file_system.h"

namespace qm::fuzz {

class MemoryFileSystem final : public FileSystem {
  public:
    std::map<std::filesystem::path, std::string> files;

    FileRead read(const std::filesystem::path& path, std::size_t limit) override {
        FileRead r;
        auto it = files.find(path);
        if (it == files.end()) return r;
        if (it->second.size() > limit) {
            r.status = FileRead::Status::TooLarge;
            return r;
        }
        r.status = FileRead::Status::Read;
        r.bytes = it->second;
        return r;
    }
    std::optional<unsigned> permissions(const std::filesystem::path& path) override {
        if (!files.count(path)) return std::nullopt;
        return 0600u;
    }
    std::optional<std::filesystem::path> link_target(const std::filesystem::path&) override {
        return std::nullopt;
    }
    bool create_directories(const std::filesystem::path&) override { return true; }
    Outcome write_new(const std::filesystem::path& path, std::string_view bytes,
                      std::optional<unsigned>) override {
        if (files.count(path)) return Outcome::NameTaken;
        files[path] = std::string(bytes);
        return Outcome::Done;
    }
    bool replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        auto it = files.find(from);
        if (it == files.end()) return false;
        files[to] = std::move(it->second);
        files.erase(from);
        return true;
    }
    Outcome move_aside(const std::filesystem::path& from,
                       const std::filesystem::path& to) override {
        if (files.count(to)) return Outcome::NameTaken;
        return replace(from, to) ? Outcome::Done : Outcome::Failed;
    }
    bool sync_directory(const std::filesystem::path&) override { return true; }
    bool remove(const std::filesystem::path& path) override { return files.erase(path) > 0; }
    std::vector<std::string> list(const std::filesystem::path& dir) override {
        std::vector<std::string> names;
        for (const auto& [p, bytes] : files)
            if (p.parent_path() == dir) names.push_back(p.filename().string());
        return names;
    }
};

}  // namespace qm::fuzz
