// macOS: what the show needs to know of the system and the display's scale. The window server
// always composes, so the translucent strip needs nothing more.
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "platform/platform.h"
#include "platform/posix/uname_info.h"

namespace qm::platform {

PlatformTraits traits() {
    PlatformTraits t{.system = "Darwin", .canvas_background = "#2a2a2a", .command_key = true};
    fill_uname(t);
    return t;
}

void enable_high_dpi_awareness() {}

// Qt already works in points on macOS; only a display denser than the usual 96 per inch at
// 72 points per inch raises the scale.
double display_scale(QWidget* main_window) {
    if (!main_window || !main_window->screen()) return 1.0;
    const double ppp = main_window->screen()->logicalDotsPerInchY() / 72.0;
    return std::max(1.0, ppp / 1.3333333);
}

bool compositing_active() {
    return true;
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
