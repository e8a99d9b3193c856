// Global input on macOS: AppKit's NSEvent for the cursor and buttons, Quartz's event-source key
// state for keys. Both frameworks are loaded at run time; without them the probes fall back.
#import <AppKit/AppKit.h>
#include <ApplicationServices/ApplicationServices.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdio>

#include "platform/platform.h"

namespace qm::platform {

namespace {

using KeyStateFn = bool (*)(CGEventSourceStateID, CGKeyCode);

int apple_key(int code) {
    // kVK_ANSI_A .. kVK_ANSI_Z, in letter order.
    static const int letters[26] = {0,  11, 8,  2,  14, 3, 5,  4,  34, 38, 40, 37, 46,
                                    45, 31, 35, 12, 15, 1, 17, 32, 9,  13, 7,  16, 6};
    static const int digits[10] = {29, 18, 19, 20, 21, 23, 22, 26, 28, 25};
    if (code >= 65 && code <= 90) return letters[code - 65];
    if (code >= 48 && code <= 57) return digits[code - 48];
    switch (code) {
        case 32:
            return 49;
        case 13:
            return 36;
        case 8:
            return 51;
        case 9:
            return 48;
        case 17:
            return 59;
        case 16:
            return 56;
        case 91:
            return 55;
        case 92:
            return 54;
        default:
            return -1;
    }
}

class MacProbes final : public InputProbes {
  public:
    explicit MacProbes(KeyStateFn key_state) : key_state_(key_state) {}

    std::pair<int, int> get_cursor_pos() override {
        NSPoint p = [NSEvent mouseLocation];
        NSRect frame = [[NSScreen mainScreen] frame];
        return {static_cast<int>(std::trunc(p.x)),
                static_cast<int>(std::trunc(frame.size.height - p.y))};
    }

    bool is_key_down(int code) override {
        if (code == 1 || code == 2) {
            NSUInteger buttons = [NSEvent pressedMouseButtons];
            return (buttons & (code == 1 ? 1u : 2u)) != 0;
        }
        int key = apple_key(code);
        if (key < 0) return false;
        return key_state_(kCGEventSourceStateHIDSystemState, static_cast<CGKeyCode>(key));
    }

  private:
    KeyStateFn key_state_;
};

}  // namespace

std::unique_ptr<InputProbes> make_probes() {
    void* appkit = dlopen("/System/Library/Frameworks/AppKit.framework/AppKit", RTLD_LAZY);
    void* quartz = dlopen(
        "/System/Library/Frameworks/ApplicationServices.framework/ApplicationServices", RTLD_LAZY);
    auto key_state =
        quartz ? reinterpret_cast<KeyStateFn>(dlsym(quartz, "CGEventSourceKeyState")) : nullptr;
    if (!appkit || !key_state) {
        std::printf("Warning: the macOS input frameworks (AppKit, Quartz) could not be loaded.\n");
        std::printf("Falling back to limited input: the circus will only idle.\n");
        std::fflush(stdout);
        return std::make_unique<FallbackProbes>();
    }
    return std::make_unique<MacProbes>(key_state);
}

}  // namespace qm::platform
