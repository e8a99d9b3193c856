#include "settings/settings_store.h"

#include <utility>

#include "settings/store.h"

namespace qm {

SettingsStore::SettingsStore(std::filesystem::path data_dir) : data_dir_(std::move(data_dir)) {}

json SettingsStore::read_map() const {
    return read_settings_file(settings_path());
}

Settings SettingsStore::read() const {
    return settings_from(read_map());
}

bool SettingsStore::update(const std::function<void(Settings&)>& change) {
    json map = read_map();
    Settings settings = settings_from(map);
    change(settings);
    if (!store_assigned(settings, map)) return false;
    return write_settings_file(settings_path(), map);
}

}  // namespace qm
