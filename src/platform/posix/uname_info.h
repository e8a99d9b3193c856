#pragma once

#include "base/platform_traits.h"

namespace qm::platform {

// The system's name, release and processor as uname reports them.
void fill_uname(PlatformTraits& traits);

}  // namespace qm::platform
