// Windows, the part that needs Qt: the window system keeps a stays-on-top window on top by itself;
// click-through needs the native handle of the strip.
#include <QWidget>

#include "platform/platform.h"
#include "platform/win/click_through_win.h"

namespace qm::platform {

void make_click_through(QWidget* window) {
    win::add_click_through_styles(native_handle(window));
}

std::unique_ptr<StackingGuard> keep_on_top(QWidget*) {
    return std::make_unique<StackingGuard>();
}

}  // namespace qm::platform
