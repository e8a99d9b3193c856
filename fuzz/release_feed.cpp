// The release feed as a hostile or broken site could send it: whatever the body, the parser
// answers without crashing, and what it announces is a well-formed version newer than ours.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/version.h"
#include "show/update_feed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> newer = qm::newer_release(body, qm::VERSION);
    if (newer) {
        // Only digits and dots, and newer than what runs.
        if (newer->empty() || newer->size() > 64) std::abort();
        for (char c : *newer)
            if ((c < '0' || c > '9') && c != '.') std::abort();
        if (!qm::compare_versions(std::string(qm::VERSION), *newer)) std::abort();
    }
    // Both orders of two arbitrary halves: never both newer than each other.
    const std::string a(body.substr(0, size / 2)), b(body.substr(size / 2));
    if (qm::compare_versions(a, b) && qm::compare_versions(b, a)) std::abort();
    return 0;
}
