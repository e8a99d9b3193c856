/*
 * Windows clock: now() gives steady seconds for timing intervals; local() gives the local calendar
 * time, with tm's 1900-based year and 0-based month turned into plain numbers.
 */
#include <chrono>
#include <ctime>

#include "platform/platform.h"

namespace qm::platform {

double SystemClock::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

LocalDateTime SystemClock::local() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_s(&tm, &t);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

}  // namespace qm::platform
