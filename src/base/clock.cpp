/*
 * Formats a LocalDateTime as zero-padded text: a dashed date, and a compact stamp for file names.
 */
#include "base/clock.h"

#include <cstdio>

namespace qm {

std::string LocalDateTime::date_text() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

std::string LocalDateTime::stamp() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", year, month, day, hour, minute,
                  second);
    return buf;
}

}  // namespace qm
