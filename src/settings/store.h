#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qm {

using json = nlohmann::json;

// The per-user data directory: %APPDATA%\QuillMarch on Windows, ~/.quillmarch elsewhere. Only
// computed here; writers create it when they write.
std::filesystem::path get_quillmarch_data_dir();

// The map stored in a settings file; an empty map whenever the file cannot be used. Never throws.
json read_settings_file(const std::filesystem::path& path);
// Stores the whole map atomically, keeping an unreadable previous file aside first. Returns false
// on failure, which callers otherwise ignore.
bool write_settings_file(const std::filesystem::path& path, const json& settings);

// The file's exact text: sorted keys, two-space indent, \u escapes, no trailing newline.
std::string format_settings(const json& settings);
// The map in a text, or nothing when the text is not a JSON object.
std::optional<json> parse_settings(std::string_view text);

// Writes `bytes` to a temporary file beside `target` and renames it over the target, creating the
// folder first, so a crash never leaves half a file. Returns false on any failure.
bool write_file_atomic(const std::filesystem::path& target, std::string_view bytes);

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path);

// An environment variable as a yes or no: 1/true/yes/on, 0/false/no/off (any case, blanks
// trimmed); nothing for anything else or when unset.
std::optional<bool> env_bool(const char* name);

}  // namespace qm
