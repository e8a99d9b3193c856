#pragma once

#include <string_view>

namespace qm {

inline constexpr int BASE_STRIP_HEIGHT = 150;
inline constexpr int FPS = 30;
inline constexpr int FRAME_MS = 1000 / FPS;
inline constexpr long long DEFAULT_DETERMINISTIC_SEED = 424242;

// The window's title, which the desktop and tests find it by.
inline constexpr std::string_view OVERLAY_TITLE = "QuillMarch_Overlay";

}  // namespace qm
