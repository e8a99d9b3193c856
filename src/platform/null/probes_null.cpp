/*
 * Systems without a layer of their own get the fallback input probes.
 */
#include "platform/platform.h"

namespace qm::platform {

std::unique_ptr<InputProbes> make_probes() {
    return std::make_unique<FallbackProbes>();
}

}  // namespace qm::platform
