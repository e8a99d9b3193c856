#include <cstdio>

#include "input/probes.h"

namespace qm {

std::unique_ptr<InputProbes> make_platform_probes() {
    return std::make_unique<FallbackProbes>();
}

}  // namespace qm
