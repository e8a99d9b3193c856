// A system without a platform layer of its own: no global input, no compositing known, no scale.
#include "platform/platform.h"
#include "platform/posix/uname_info.h"

namespace qm::platform {

PlatformTraits traits() {
    PlatformTraits t{.system = "Linux"};
    fill_uname(t);
    return t;
}

void enable_high_dpi_awareness() {}

double display_scale(QWidget*) {
    return 1.0;
}

bool compositing_active() {
    return false;
}

void make_click_through(QWidget*) {}

std::unique_ptr<StackingGuard> keep_on_top(QWidget*) {
    return std::make_unique<StackingGuard>();
}

// The toolkit's own double-buffered painting serves this system.
std::unique_ptr<FramePresenter> present_directly(QWidget*) {
    return nullptr;
}

}  // namespace qm::platform

namespace qm::platform {

// Nothing here tells which window is full screen: the strip never hides for one.
std::unique_ptr<ActiveWindowWatch> watch_active_window(std::function<void(const ActiveWindow&)>) {
    return std::make_unique<ActiveWindowWatch>();
}

}  // namespace qm::platform
