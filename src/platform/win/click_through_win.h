#pragma once

#include <cstdint>

namespace qm::platform::win {

// Adds the extended styles that let every click and wheel event fall through the window, keep
// the focus away from it and keep it off the taskbar; the other style bits stay.
void add_click_through_styles(std::uintptr_t hwnd);

}  // namespace qm::platform::win
