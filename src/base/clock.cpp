#include "base/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace qm {

namespace {
LocalDateTime from_days(std::chrono::sys_seconds t) {
    using namespace std::chrono;
    const sys_days day = floor<days>(t);
    const year_month_day ymd(day);
    const hh_mm_ss<seconds> hms(t - day);
    return {static_cast<int>(ymd.year()),
            static_cast<int>(unsigned(ymd.month())),
            static_cast<int>(unsigned(ymd.day())),
            static_cast<int>(hms.hours().count()),
            static_cast<int>(hms.minutes().count()),
            static_cast<int>(hms.seconds().count())};
}
}  // namespace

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

double SystemClock::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// std::localtime serves every platform; the show reads the calendar on the event thread only, so
// its shared buffer is safe.
LocalDateTime SystemClock::local() {
    const std::time_t t = std::time(nullptr);
    const std::tm* tm = std::localtime(&t);
    if (!tm) return utc();
    return {tm->tm_year + 1900, tm->tm_mon + 1, tm->tm_mday, tm->tm_hour, tm->tm_min, tm->tm_sec};
}

LocalDateTime SystemClock::utc() {
    using namespace std::chrono;
    return from_days(floor<seconds>(system_clock::now()));
}

}  // namespace qm
