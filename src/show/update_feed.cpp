// The release feed and version comparison of the update check, apart from the network.
#include "show/update_feed.h"

#include <algorithm>
#include <vector>

#include "base/version.h"

namespace qm {

namespace {

using json = nlohmann::json;

// A version longer than this is no release of ours; announcing it would only put a wall of digits
// on the strip.
constexpr std::size_t kMaxVersionLength = 64;
// The feed's shapes sit at most two levels deep: deeper values are skipped while parsing, so a
// body of nested brackets costs no memory beyond itself.
constexpr int kMaxFeedDepth = 3;

// The components of a version, each as its digits without leading zeros; nothing when it is not
// one.
std::optional<std::vector<std::string_view>> components(std::string_view v) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = std::min(v.find('.', start), v.size());
        std::string_view part = v.substr(start, dot - start);
        if (part.empty() ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        while (part.size() > 1 && part.front() == '0')
            part.remove_prefix(1);
        parts.push_back(part);
        if (dot == v.size()) break;
        start = dot + 1;
    }
    return parts;
}

// Numbers of any length compare by their digits: fewer digits is smaller, then digit by digit.
int compare_numbers(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

const json* version_in(const json& object) {
    const auto it = object.find("version");
    return it == object.end() ? nullptr : &*it;
}

// Missing, or a value that counts as nothing (null, "", 0, false, [] or {}).
bool empty_version(const json* v) {
    if (v == nullptr || v->is_null()) return true;
    if (v->is_string()) return v->get_ref<const std::string&>().empty();
    if (v->is_array() || v->is_object()) return v->empty();
    if (v->is_boolean()) return !v->get<bool>();
    return v->is_number() && v->get<double>() == 0.0;
}

}  // namespace

std::string update_user_agent() {
    return "QuillMarch/" + std::string(VERSION);
}

bool compare_versions(const json& current, const json& remote) {
    if (!current.is_string() || !remote.is_string()) return false;
    const auto cur = components(current.get_ref<const std::string&>());
    const auto rem = components(remote.get_ref<const std::string&>());
    if (!cur || !rem) return false;
    const std::size_t n = std::min(cur->size(), rem->size());
    for (std::size_t i = 0; i < n; ++i) {
        const int c = compare_numbers((*rem)[i], (*cur)[i]);
        if (c != 0) return c > 0;
    }
    return rem->size() > cur->size();
}

std::optional<std::string> feed_version(const json& feed) {
    const json* v = nullptr;
    if (feed.is_object()) {
        const auto latest = feed.find("latest");
        if (latest != feed.end()) {
            if (!latest->is_object()) return std::nullopt;
            v = version_in(*latest);
        }
        if (empty_version(v)) v = version_in(feed);
    } else if (feed.is_array() && !feed.empty()) {
        if (!feed.front().is_object()) return std::nullopt;
        v = version_in(feed.front());
    }
    if (v == nullptr || !v->is_string() || v->get_ref<const std::string&>().empty())
        return std::nullopt;
    return v->get<std::string>();
}

std::optional<std::string> newer_release(std::string_view body, std::string_view current) {
    json feed;
    try {
        // Invalid UTF-8 in a string is a parse error, as it should be.
        feed = json::parse(body, [](int depth, json::parse_event_t event, json&) {
            const bool opens = event == json::parse_event_t::object_start ||
                               event == json::parse_event_t::array_start;
            return !(opens && depth >= kMaxFeedDepth);
        });
    } catch (const json::exception&) {
        return std::nullopt;
    }
    const auto version = feed_version(feed);
    if (!version || version->size() > kMaxVersionLength) return std::nullopt;
    if (!compare_versions(json(current), json(*version))) return std::nullopt;
    return version;
}

}  // namespace qm
