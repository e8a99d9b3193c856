// Global input on Windows through user32: the cursor, the asynchronous key state of every key and
// mouse button, and the extended window styles that make the strip let clicks fall through.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "input/probes.h"

namespace qm {

namespace {

constexpr int kGwlExStyle = -20;
constexpr LONG kWsExLayered = 0x00080000;
constexpr LONG kWsExTransparent = 0x00000020;
constexpr LONG kWsExToolWindow = 0x00000080;
constexpr LONG kWsExNoActivate = 0x08000000;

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

    void set_click_through(std::uintptr_t native_handle) override {
        HWND hwnd = reinterpret_cast<HWND>(native_handle);
        if (!hwnd) return;
        LONG style = GetWindowLongW(hwnd, kGwlExStyle);
        style |= kWsExLayered | kWsExTransparent | kWsExToolWindow | kWsExNoActivate;
        SetWindowLongW(hwnd, kGwlExStyle, style);
    }
};

}  // namespace

std::unique_ptr<InputProbes> make_platform_probes() {
    return std::make_unique<WindowsProbes>();
}

}  // namespace qm
