// Without a platform layer of its own the program does not watch the display: the window system
// ends the program as it always did.
#include "platform/platform.h"

namespace qm::platform {

std::unique_ptr<DisplayLossWatch> on_display_lost(std::function<void()>) {
    return std::make_unique<DisplayLossWatch>();
}

}  // namespace qm::platform
