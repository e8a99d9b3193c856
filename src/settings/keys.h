#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"
#include "settings/store.h"

namespace qm {

// What a stored value must be for the program to take it. A value of another JSON type reads as
// absent, so its default applies.
enum class KeyKind { Boolean, Integer, Number, Text, Colour, NameList };

struct SettingKey {
    std::string_view name;
    KeyKind kind;
    json fallback;  // null: no default (absent, or computed by the reader)
    std::string_view rule;
};

// Every key of the settings file, alphabetically.
std::span<const SettingKey> settings_keys();
const SettingKey* find_setting_key(std::string_view name);

// Typed reads of one key of a settings map. Each returns nothing when the key is absent or its
// value has the wrong type; the *_or forms give the table's default instead.
std::optional<bool> setting_bool(const json& map, std::string_view key);
std::optional<long long> setting_int(const json& map, std::string_view key);
std::optional<double> setting_number(const json& map, std::string_view key);
std::optional<std::string> setting_text(const json& map, std::string_view key);
// Text keys of kind Colour also require the form #RRGGBB.
std::optional<std::vector<std::string>> setting_names(const json& map, std::string_view key);

bool setting_bool_or(const json& map, std::string_view key);
long long setting_int_or(const json& map, std::string_view key);
double setting_number_or(const json& map, std::string_view key);
std::string setting_text_or(const json& map, std::string_view key);

// The seed rule of demo mode: a number is truncated toward zero, a text is read as a whole
// decimal number (optionally signed); anything else gives nothing.
std::optional<long long> parse_seed_value(const json& value);

}  // namespace qm
