/*
 * Turns the system clock into two kinds of time: now() gives steady seconds for timing intervals,
 * while local() and utc() split the calendar time into fields, local() falling back to UTC.
 */
#include <chrono>
#include <ctime>

#include "platform/platform.h"

namespace qm::platform {

namespace {

LocalDateTime from_tm(const std::tm& tm) {
    // tm_year counts from 1900 and tm_mon from 0, hence both offsets.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

double SystemClock::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::local() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return utc();
    return from_tm(tm);
}

LocalDateTime SystemClock::utc() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    if (!gmtime_r(&t, &tm)) return {};
    return from_tm(tm);
}

}  // namespace qm::platform
