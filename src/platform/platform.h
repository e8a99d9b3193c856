#pragma once

#include <QObject>
#include <cstdint>
#include <memory>

#include "base/platform_traits.h"

class QWidget;

namespace qm::platform {

// What the show needs to know of this system.
PlatformTraits traits();

// Makes the process aware of the display's DPI before any window exists (Windows only).
void _enable_high_dpi_awareness();

// The display's scale as the platform sees it, for the automatic UI scale; 1.0 where the
// platform offers none.
double display_scale(QWidget* main_window);

// Whether a compositing manager runs, so that per-pixel translucency reaches the screen.
bool compositing_active();

// The window handle the window system knows the strip by.
std::uintptr_t native_handle(QWidget* window);

// Keeps an always-on-top window above ordinary windows. Where the window manager cannot be asked
// to (an override-redirect window on X11), it raises the window again when an ordinary window is
// mapped or restacked over it, never on a blind timer, and never over menus or tooltips.
class StackingGuard {
  public:
    virtual ~StackingGuard() = default;
};
std::unique_ptr<StackingGuard> keep_on_top(QWidget* window);

}  // namespace qm::platform
