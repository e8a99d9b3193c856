#pragma once

#include <string_view>

namespace qm {

#if defined(QM_PLATFORM_win)
inline constexpr bool IS_WINDOWS = true;
#else
inline constexpr bool IS_WINDOWS = false;
#endif
#if defined(QM_PLATFORM_mac)
inline constexpr bool IS_MAC = true;
#else
inline constexpr bool IS_MAC = false;
#endif

inline constexpr int BASE_TASKBAR_HEIGHT = IS_WINDOWS ? 48 : 80;
inline constexpr int TASKBAR_HEIGHT = BASE_TASKBAR_HEIGHT;
inline constexpr int BASE_STRIP_HEIGHT = 150;
inline constexpr int STRIP_HEIGHT = BASE_STRIP_HEIGHT;
inline constexpr int FPS = 30;
inline constexpr int FRAME_MS = 1000 / FPS;
inline constexpr std::string_view BG_KEY = "#FF00FF";
inline constexpr long long DEFAULT_DETERMINISTIC_SEED = 424242;

// The window's title, which the desktop and tests find it by.
inline constexpr std::string_view OVERLAY_TITLE = "QuillMarch_Overlay";

}  // namespace qm
