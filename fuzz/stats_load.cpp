// The statistics file, whatever it holds: loading never changes it unless it is set aside byte for
// byte, counting saturates, and what the tracker saves loads back in full to the same counters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "memory_file_system.h"
#include "settings/stats.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qm;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::MemoryFileSystem fs;
    const std::filesystem::path file = "/home/user/.quillmarch/stats.json";
    const std::filesystem::path aside = "/home/user/.quillmarch/stats.json.unreadable";
    fs.files[file] = std::string(text);

    StatsTracker tracker(file, fs);
    const bool set_aside = fs.files.count(aside) > 0;
    check(set_aside ? fs.files.at(aside) == text && !fs.files.count(file)
                    : fs.files.at(file) == text);

    const long long clicks = tracker.total_clicks;
    tracker.on_keystroke(3);
    tracker.on_click();
    // Never wraps from the top.
    check(tracker.total_clicks ==
          (clicks == std::numeric_limits<long long>::max() ? clicks : clicks + 1));
    tracker.on_mouse_move(12.5);
    tracker.tick(0.5);
    tracker.on_combo();
    tracker.count_session();
    tracker.save();

    StatsTracker back(file, fs);
    check(back.format() == tracker.format());
    check(fs.files.count(aside) == (set_aside ? 1u : 0u));
    check(!fs.files.count(file.string() + ".unreadable.1"));
    return 0;
}
