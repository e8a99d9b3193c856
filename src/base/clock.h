#pragma once

#include <string>

namespace qm {

struct LocalDateTime {
    int year = 2000, month = 1, day = 1, hour = 12, minute = 0, second = 0;
    // "YYYY-MM-DD"
    std::string date_text() const;
    // "YYYYMMDD-HHMMSS", for file names.
    std::string stamp() const;
};

// Where the show reads time: a monotonic clock for frame steps, ages and pulses, and the local
// calendar for hours, dates and months. The system's own is platform::SystemClock.
class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds on a clock that never goes back.
    virtual double now() = 0;
    virtual LocalDateTime local() = 0;
    // The same calendar in UTC.
    virtual LocalDateTime utc() = 0;
};

}  // namespace qm
