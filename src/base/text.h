#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The text without leading and trailing white space.
std::string_view trim(std::string_view text);
// Trimmed and in lower case (ASCII letters only).
std::string trim_lower(std::string_view text);

// A whole decimal number, optionally signed, after trimming blanks; nothing otherwise.
std::optional<long long> parse_whole_number(std::string_view text);
// A finite decimal floating-point number, optionally signed, after trimming blanks; nothing
// otherwise.
std::optional<double> parse_decimal(std::string_view text);

}  // namespace qm
