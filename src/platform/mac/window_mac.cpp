// macOS: a stays-on-top window floats above ordinary ones by itself, and Qt's
// WindowTransparentForInput flag already makes the window ignore the mouse.
#include "platform/platform.h"

namespace qm::platform {

void make_click_through(QWidget*) {}

std::unique_ptr<StackingGuard> keep_on_top(QWidget*) {
    return std::make_unique<StackingGuard>();
}

}  // namespace qm::platform
