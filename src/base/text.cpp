/*
 * Trims white space, lower-cases, and parses signed whole and decimal numbers; both number parsers
 * strip the sign themselves, hand only the rest to from_chars, and require it to consume all of
 * it.
 */
#include "base/text.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace qm {

namespace {
bool blank(char c) {
    // The cast to unsigned char keeps bytes above 127 from reaching isspace as negative values,
    // which it does not accept.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
}  // namespace

std::string_view trim(std::string_view t) {
    while (!t.empty() && blank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && blank(t.back()))
        t.remove_suffix(1);
    return t;
}

std::string trim_lower(std::string_view text) {
    std::string s(trim(text));
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::optional<long long> parse_whole_number(std::string_view text) {
    std::string_view t = trim(text);
    if (t.empty()) return std::nullopt;
    bool neg = false;
    if (t.front() == '+' || t.front() == '-') {
        neg = t.front() == '-';
        t.remove_prefix(1);
    }
    // One sign only: from_chars would take a second minus, and negating its most negative
    // number overflows.
    if (t.empty() || !std::isdigit(static_cast<unsigned char>(t.front()))) return std::nullopt;
    long long v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // Trailing text fails the whole parse: "12x" gives nothing rather than 12.
    if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return neg ? -v : v;
}

std::optional<double> parse_decimal(std::string_view text) {
    std::string_view t = trim(text);
    bool neg = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        neg = t.front() == '-';
        t.remove_prefix(1);
    }
    // A leading point is allowed, so "-.5" gives -0.5; words such as inf or nan fail here.
    if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t.front())) || t.front() == '.'))
        return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // A value too large for double comes back as an error code, so "1e400" gives nothing.
    if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return neg ? -v : v;
}

}  // namespace qm
