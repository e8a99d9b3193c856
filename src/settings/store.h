#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qm {

using json = nlohmann::json;

// A JSON text of at most MAX_FILE_BYTES whose lists and maps nest at most MAX_NESTING deep;
// nothing for anything else (the check runs before any value is built).
std::optional<json> parse_json_bounded(std::string_view text);

// The settings file's exact text: sorted keys, two-space indent, \u escapes, no trailing newline.
std::string format_settings(const json& settings);
// The map in a settings text, or nothing when the text is not a JSON object within the bounds.
std::optional<json> parse_settings(std::string_view text);

// Every file the program writes goes here: `target` is replaced through a temporary file beside
// it (or beside the file a link leads to; the link stays), put on the disk before the rename, and
// the folder is put on the disk after it, so a crash or power loss never leaves half a file. The
// folder is created first, the replaced file's permission bits carry over, and temporary files an
// earlier crash left beside it are removed. Returns false on any failure.
bool write_file_atomic(const std::filesystem::path& target, std::string_view bytes);

// A whole regular file of at most MAX_FILE_BYTES; nothing when it cannot be read.
std::optional<std::string> read_file(const std::filesystem::path& path);

// An environment variable as a yes or no: 1/true/yes/on, 0/false/no/off (any case, blanks
// trimmed); nothing for anything else or when unset.
std::optional<bool> env_bool(const char* name);
// The same rule for a value in hand.
std::optional<bool> parse_bool_word(std::string_view value);

}  // namespace qm
