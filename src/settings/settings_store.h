#pragma once

#include <filesystem>
#include <functional>

#include "settings/settings.h"
#include "settings/settings_schema.h"

namespace qm {

// The settings file of one data directory. Every read goes to the file, so a hand edit is seen by
// the next read; every write re-reads the map and changes only the keys it was asked to, so keys
// the program does not know survive; the file is replaced atomically, and a file that cannot be
// read is kept aside before it is replaced.
class SettingsStore {
  public:
    explicit SettingsStore(std::filesystem::path data_dir);

    const std::filesystem::path& data_dir() const { return data_dir_; }
    std::filesystem::path settings_path() const { return data_dir_ / "settings.json"; }

    // The stored map; an empty map when the file is missing or cannot be used.
    json read_map() const;
    // The typed view of the file as it is now.
    Settings read() const;
    // Reads the file once, lets `change` assign typed values and writes the assigned keys back
    // into the map as read. Nothing is written when nothing was assigned. Returns whether a write
    // happened and succeeded; failures are otherwise silent.
    bool update(const std::function<void(Settings&)>& change);

  private:
    std::filesystem::path data_dir_;
};

}  // namespace qm
