#pragma once

#include <string_view>

namespace qm {

inline constexpr int FPS = 30;
inline constexpr int FRAME_MS = 1000 / FPS;

// The window's title, which the desktop and tests find it by.
inline constexpr std::string_view OVERLAY_TITLE = "QuillMarch_Overlay";

}  // namespace qm
