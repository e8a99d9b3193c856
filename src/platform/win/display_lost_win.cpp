// Windows: the display does not go away under a running program; the end of the session reaches
// it as a request to quit.
#include "platform/platform.h"

namespace qm::platform {

std::unique_ptr<DisplayLossWatch> on_display_lost(std::function<void()>) {
    return std::make_unique<DisplayLossWatch>();
}

}  // namespace qm::platform
