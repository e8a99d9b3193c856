#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qm {

// Where the release feed lives on the product's site, and what the program calls itself there.
inline constexpr std::string_view RELEASE_FEED_PATH = "/dl/releases.json";
std::string update_user_agent();

// Whether `remote` names a newer version than `current`. A version is whole decimal numbers
// separated by dots, compared number by number from the left; when one runs out with all equal so
// far, the shorter is the smaller. Anything else, including a value that is not a string, is not
// a version and is never newer. A component is ASCII digits only: a blank or a sign makes the
// whole version ill-formed, so a feed cannot pass "+2" or " 2" for 2.
bool compare_versions(const nlohmann::json& current, const nlohmann::json& remote);

// The published version a release feed names, by its three shapes: an object's `latest` object's
// `version`, else the object's own `version`; or the first element's `version` of an array.
// Nothing when the feed has no version string there, or `latest` or the first element is present
// but not an object.
std::optional<std::string> feed_version(const nlohmann::json& feed);

// The version to announce for a feed body as it came from the network: the feed's version when it
// is newer than `current`; nothing for a body that is not UTF-8 JSON, for no version, an older or
// the same one, or a version text too long to be a real one.
std::optional<std::string> newer_release(std::string_view body, std::string_view current);

}  // namespace qm
