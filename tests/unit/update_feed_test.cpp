// The update check's decisions, apart from the network: which versions are newer, which feeds name
// a version, and what a hostile body can do (nothing).
#include <gtest/gtest.h>

#include <string>

#include "show/update_feed.h"

namespace qm {
namespace {

using nlohmann::json;

TEST(UpdateFeed, CompareVersions) {
    struct Case {
        const char* current;
        const char* remote;
        bool newer;
    };
    const Case cases[] = {
        {"1.3.0", "1.3.1", true},
        {"1.3.0", "1.10.0", true},  // numbers, not text
        {"1.3.0", "2", true},
        {"1.3.0", "1.3.0.1", true},
        {"1.3.0", "1.3.0", false},
        {"1.3.0", "1.3", false},  // shorter and otherwise equal: smaller
        {"1.3.0", "1.2.9", false},
        {"1.3.0", "1.03.1", true},                     // a leading zero is still the number
        {"1.3.0", "99999999999999999999999.0", true},  // beyond any machine integer
        {"1.3.0", "1..2", false},
        {"1.3.0", "v1.4.0", false},
        {"1.3.0", "1.4.0-beta", false},
        {"1.3.0", "", false},
        {"1.3.0", ".", false},
        {"1.3.0", "1.4.", false},
        {"1.3.0", " 1.4.0", false},  // a blank is not part of a number
        {"1.3.0", "1. 4", false},
        {"1.3.0", "1.4 ", false},
        {"1.3.0", "+2", false},  // nor is a sign
        {"1.3.0", "1.-4", false},
        {"1.3.0", "\xd9\xa4", false},  // nor a digit of another script
        {"1..0", "2", false},          // an ill-formed current version compares with nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(compare_versions(c.current, c.remote), c.newer) << c.current << " / " << c.remote;

    EXPECT_TRUE(compare_versions(json("1.3.0"), json("1.4")));
    for (const json& odd : {json(2), json(1.4), json(nullptr), json(true), json::array({1, 4}),
                            json::object({{"version", "2"}})}) {
        EXPECT_FALSE(compare_versions(json("1.3.0"), odd)) << odd;
        EXPECT_FALSE(compare_versions(odd, json("1.3.0"))) << odd;
    }
}

TEST(UpdateFeed, TheThreeShapes) {
    struct Case {
        const char* body;
        std::optional<std::string> announced;
    };
    const Case cases[] = {
        {R"({"latest": {"version": "1.4.0", "url": "x"}, "other": 1})", "1.4.0"},
        {R"({"latest": {"version": "1.3.0"}})", std::nullopt},  // the same version
        {R"({"latest": {}, "version": "1.4"})", "1.4"},
        {R"({"latest": {"version": ""}, "version": "1.5"})", "1.5"},
        {R"({"latest": {"version": null}, "version": "1.5"})", "1.5"},
        {R"({"version": "1.4"})", "1.4"},  // no `latest` at all
        {R"({"latest": {"version": "2.0.0"}, "version": "1.9"})", "2.0.0"},
        {R"([{"version": "2.0.0"}, {"version": "1.9.0"}])", "2.0.0"},
        {R"([{"version": "1.2.0"}, {"version": "9.0.0"}])", std::nullopt},  // only the first
        {R"([])", std::nullopt},
        {R"({"latest": null, "version": "2.0"})", std::nullopt},   // present, not an object
        {R"({"latest": "2.1", "version": "2.0"})", std::nullopt},  // the same
        {R"({"version": 2})", std::nullopt},                       // not a string
        {R"({"latest": {"version": 2}, "version": "2.0"})", std::nullopt},
        {R"(["2.0.0"])", std::nullopt},
        {R"("2.0.0")", std::nullopt},
        {R"(2)", std::nullopt},
        {R"({})", std::nullopt},
        {R"({"latest": {"version": "v2.0"}})", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(newer_release(c.body, "1.3.0"), c.announced) << c.body;
}

TEST(UpdateFeed, ABodyThatIsNotAFeedAnnouncesNothing) {
    const std::string bodies[] = {
        "",
        "not json",
        R"({"version": "2.0")",                     // cut short
        "{\"version\": \"2.0\", \"x\": \"\xff\"}",  // not UTF-8
        "<html>502 Bad Gateway</html>",
        std::string(400000, '[') + std::string(400000, ']'),   // deep, and skipped cheaply
        R"({"version": ")" + std::string(100, '9') + R"("})",  // no real version is that long
    };
    for (const std::string& body : bodies)
        EXPECT_EQ(newer_release(body, "1.3.0"), std::nullopt) << body.substr(0, 40);
    // Deep values beside the version do not hide it.
    const std::string deep =
        R"({"version": "1.4", "junk": )" + std::string(1000, '[') + std::string(1000, ']') + "}";
    EXPECT_EQ(newer_release(deep, "1.3.0"), "1.4");
}

TEST(UpdateFeed, TheProgramNamesItselfWithItsVersion) {
    EXPECT_EQ(update_user_agent(), "QuillMarch/1.3.0");
}

}  // namespace
}  // namespace qm
