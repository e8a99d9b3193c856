/*
 * Ties typed settings to one file: read_map yields the raw map, read and update view it through
 * settings_from, and update writes back only the assigned keys via store_assigned. Once the file
 * is left alone, memory_ stands in for it for the rest of the run.
 */
#include "settings/settings_store.h"

#include <utility>

#include "settings/store.h"

namespace qm {

SettingsStore::SettingsStore(std::filesystem::path data_dir, FileSystem& fs)
    : data_dir_(std::move(data_dir)), file_(data_dir_ / "settings.json", fs) {
    file_.remove_stale_temporaries();
}

json SettingsStore::read_map() {
    if (memory_) return *memory_;
    const std::optional<std::string> text = file_.read();
    if (text) {
        if (std::optional<json> map = parse_settings(*text)) return std::move(*map);
        file_.set_aside("not a JSON object, or larger or deeper nested than the program reads");
    }
    if (file_.left_alone()) memory_ = json::object();
    return json::object();
}

Settings SettingsStore::read() {
    return settings_from(read_map());
}

bool SettingsStore::update(const std::function<void(Settings&)>& change) {
    json map = read_map();
    Settings settings = settings_from(map);
    change(settings);
    if (!store_assigned(settings, map)) return false;
    // The map in memory takes the change, but false is returned because no file was written.
    if (memory_) {
        memory_ = std::move(map);
        return false;
    }
    return file_.write(format_settings(map));
}

}  // namespace qm
