/*
 * Copies uname's system name, release and machine into the traits; uname runs once per process,
 * and if it fails the traits stay untouched.
 */
#include "platform/posix/uname_info.h"

#include <sys/utsname.h>

namespace qm::platform {

void fill_uname(PlatformTraits& traits) {
    static utsname names{};
    static const bool known = uname(&names) == 0;
    if (!known) return;
    traits.system = names.sysname;
    traits.release = names.release;
    traits.machine = names.machine;
}

}  // namespace qm::platform
