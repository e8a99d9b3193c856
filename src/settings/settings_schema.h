#pragma once

#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "settings/settings.h"

namespace qm {

using json = nlohmann::json;

// One key of the settings file: its JSON name, how its stored value is read into the typed view
// (leniently, with the key's clamp), and how the typed value is written back.
struct SettingRow {
    std::string_view key;
    void (*read)(const json& stored, Settings& into);
    // Whether the field was assigned since it was read.
    bool (*assigned)(const Settings& from);
    // The value to store; a null json removes the key.
    json (*write)(const Settings& from);
};

// Every key, alphabetically.
std::span<const SettingRow> settings_schema();

// The typed view of a stored map: each key read by its row, defaults for the rest.
Settings settings_from(const json& map);

// Writes the assigned fields of `settings` into `map` (a JSON object), leaving every other key,
// known or not, as it is. Returns whether anything was assigned.
bool store_assigned(const Settings& settings, json& map);

// A JSON number as a whole number: a fraction is truncated toward zero; a value beyond the range
// of a 64-bit integer, a non-finite one or any other type gives nothing.
std::optional<long long> integer_value(const json& value);

// The seed rule of demo mode: a number is truncated toward zero, a text is read as a whole
// decimal number (optionally signed), true and false count as 1 and 0; anything else gives nothing.
std::optional<long long> parse_seed_value(const json& value);

}  // namespace qm
