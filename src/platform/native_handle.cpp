#include <QWidget>

#include "platform/platform.h"

namespace qm::platform {

// Qt's window id is the handle the window system knows the top-level window by (an X window, an
// HWND, an NSView).
std::uintptr_t native_handle(QWidget* window) {
    return window ? static_cast<std::uintptr_t>(window->winId()) : 0;
}

}  // namespace qm::platform
