// The settings file, whatever it holds: reading gives a typed view, the program's own write reads
// back as what it wrote, and the store never loses the file's content (a usable map keeps every
// key through an update; anything else is kept aside byte for byte).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "memory_file_system.h"
#include "settings/data_file.h"
#include "settings/settings_schema.h"
#include "settings/settings_store.h"
#include "settings/store.h"

namespace {

using namespace qm;

void check(bool ok) {
    if (!ok) std::abort();
}

void round_trip(const json& map) {
    const Settings view = settings_from(map);
    // Every key written back as it reads, then read again: the same view.
    json rewritten = map;
    for (const SettingRow& row : settings_schema()) {
        json value = row.write(view);
        if (value.is_null()) {
            rewritten.erase(std::string(row.key));
        } else {
            rewritten[std::string(row.key)] = std::move(value);
        }
    }
    const std::string text = format_settings(rewritten);
    if (text.size() > MAX_FILE_BYTES) return;  // the store refuses to write it
    const std::optional<json> back = parse_settings(text);
    check(back && *back == rewritten);
    const Settings again = settings_from(*back);
    for (const SettingRow& row : settings_schema())
        check(row.write(view) == row.write(again));
}

void store_keeps_content(std::string_view text, const std::optional<json>& map) {
    fuzz::MemoryFileSystem fs;
    const std::filesystem::path dir = "/home/user/.quillmarch";
    const std::filesystem::path file = dir / "settings.json";
    fs.files[file] = std::string(text);
    SettingsStore store(dir, fs);
    store.update([](Settings& s) { s.has_seen_tutorial = true; });
    check(!store.in_memory());
    if (!map) {
        check(fs.files.at(dir / "settings.json.unreadable") == text);
        check(fs.files.at(file) == "{\n  \"hasSeenTutorial\": true\n}");
        return;
    }
    const std::string& now = fs.files.at(file);
    if (now == text) return;  // the map with the key would exceed the size the store reads
    const std::optional<json> written = parse_settings(now);
    check(written.has_value());
    for (const auto& [key, value] : map->items())
        if (key != "hasSeenTutorial") check(written->at(key) == value);
    check(written->at("hasSeenTutorial") == true);
    check(fs.files.size() == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<json> map = parse_settings(text);
    if (map) round_trip(*map);
    store_keeps_content(text, map);
    return 0;
}
