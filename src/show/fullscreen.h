#pragma once

#include "base/active_window.h"

namespace qm {

// Whether the active window takes the whole of `screen` (a film, a game, a presentation): in the
// window system's full-screen state with its centre on that screen, or simply covering all of it.
bool covers_screen(const ActiveWindow& window, const Rect& screen);

}  // namespace qm
