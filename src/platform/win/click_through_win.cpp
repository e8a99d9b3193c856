/*
 * Adds the layered, transparent, tool-window and no-activate extended styles to a native window
 * passed as an integer handle.
 */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/win/click_through_win.h"

namespace qm::platform::win {

namespace {

constexpr int kGwlExStyle = -20;
constexpr LONG kWsExLayered = 0x00080000;
constexpr LONG kWsExTransparent = 0x00000020;
constexpr LONG kWsExToolWindow = 0x00000080;
constexpr LONG kWsExNoActivate = 0x08000000;

}  // namespace

void add_click_through_styles(std::uintptr_t handle) {
    HWND hwnd = reinterpret_cast<HWND>(handle);
    // A null handle is ignored.
    if (!hwnd) return;
    // The current bits are read first and the new ones ORed in, so styles already set stay.
    LONG style = GetWindowLongW(hwnd, kGwlExStyle);
    style |= kWsExLayered | kWsExTransparent | kWsExToolWindow | kWsExNoActivate;
    SetWindowLongW(hwnd, kGwlExStyle, style);
}

}  // namespace qm::platform::win
