// Global input on Windows through user32: the cursor and the asynchronous key state of every key
// and mouse button.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/platform.h"

namespace qm::platform {

namespace {

class WindowsProbes final : public InputProbes {
  public:
    std::pair<int, int> get_cursor_pos() override {
        POINT pt{0, 0};
        if (!GetCursorPos(&pt)) return {0, 0};
        return {static_cast<int>(pt.x), static_cast<int>(pt.y)};
    }

    bool is_key_down(int code) override {
        return (static_cast<unsigned short>(GetAsyncKeyState(code)) & 0x8000u) != 0;
    }
};

}  // namespace

std::unique_ptr<InputProbes> make_probes() {
    return std::make_unique<WindowsProbes>();
}

}  // namespace qm::platform
