// The environment's values: numbers, whole numbers and yes/no words as the launch options read
// them, and the scale resolved from them. The input holds up to three values separated by NUL
// bytes, for QUILLMARCH_UI_SCALE, QUILLMARCH_DETERMINISTIC_MODE and QUILLMARCH_TIMELINE_SEED
// (through a lookup of their own: setting the real environment a million times would only grow
// the C library's copy of it).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/text.h"
#include "settings/fonts.h"
#include "settings/launch_options.h"
#include "settings/store.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

void each_parser(std::string_view value) {
    using namespace qm;
    if (const auto d = parse_decimal(value)) check(std::isfinite(*d));
    if (const auto n = parse_whole_number(value))
        check(parse_whole_number(std::to_string(*n)) == n);
    parse_bool_word(value);
    if (const auto scale = parse_scale_choice(value)) check(*scale >= 1.0 && *scale <= 1.8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qm;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    each_parser(input);

    const std::string_view names[] = {"QUILLMARCH_UI_SCALE", "QUILLMARCH_DETERMINISTIC_MODE",
                                      "QUILLMARCH_TIMELINE_SEED"};
    std::string values[3];
    std::string_view rest = input;
    for (std::string& value : values) {
        const std::size_t end = rest.find('\0');
        value = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        each_parser(value);
    }
    const LaunchOptions launch = LaunchOptions::from_variables([&](const char* name) {
        for (int i = 0; i < 3; ++i)
            if (names[i] == name) return values[i].c_str();
        return static_cast<const char*>(nullptr);
    });
    if (launch.ui_scale) check(*launch.ui_scale > 0.0 && std::isfinite(*launch.ui_scale));
    check(launch.deterministic_mode == parse_bool_word(values[1]));
    check(launch.timeline_seed == parse_whole_number(values[2]));
    const double scale = resolve_ui_scale(launch, Settings{});
    check(scale >= 1.0 && scale <= 1.8);
    return 0;
}
