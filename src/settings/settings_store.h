#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "settings/data_file.h"
#include "settings/file_system.h"
#include "settings/settings.h"
#include "settings/settings_schema.h"

namespace qm {

// The settings file of one data directory. Every read goes to the file, so a hand edit is seen by
// the next read; every write re-reads the map and changes only the keys it was asked to, so keys
// the program does not know survive; the file is replaced atomically. A file that is there but
// unusable is set aside before anything else happens; one that cannot be read or set aside is
// left alone for the rest of the run, and the store then works on a map in memory that starts
// from the defaults.
class SettingsStore {
  public:
    explicit SettingsStore(std::filesystem::path data_dir, FileSystem& fs = system_file_system());

    const std::filesystem::path& data_dir() const { return data_dir_; }
    std::filesystem::path settings_path() const { return data_dir_ / "settings.json"; }

    // The stored map; an empty map when the file is missing or cannot be used.
    json read_map();
    // The typed view of the file as it is now.
    Settings read();
    // Reads the file once, lets `change` assign typed values and writes the assigned keys back
    // into the map as read. Nothing is written when nothing was assigned. Returns whether a write
    // happened and succeeded; failures are otherwise silent.
    bool update(const std::function<void(Settings&)>& change);
    // Whether this run works on a map in memory because the file is left alone.
    bool in_memory() const { return memory_.has_value(); }

  private:
    std::filesystem::path data_dir_;
    DataFile file_;
    std::optional<json> memory_;
};

}  // namespace qm
