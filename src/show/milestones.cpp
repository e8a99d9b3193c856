/*
 * Holds the rules for lifetime rewards: the level comes from the tier table, the next threshold
 * from the milestone tables, and the text from a passed milestone.
 */
#include "show/milestones.h"

#include <cmath>

namespace qm {

int progression_level(long long sessions, double time_active_seconds) {
    const double hours = time_active_seconds / 3600.0;
    int level = 0;
    for (const auto& tier : PROGRESSION_TIERS)
        if (sessions >= tier.sessions && hours >= tier.hours) ++level;
    return level;
}

std::optional<long long> calc_next_milestone(long long value) {
    for (long long m : COUNT_MILESTONES)
        if (value < m) return m;
    return std::nullopt;
}

std::optional<double> calc_next_time_milestone(double seconds) {
    for (double m : TIME_MILESTONES)
        if (seconds < m) return m;
    return std::nullopt;
}

std::string milestone_count_text(long long milestone, const char* what) {
    std::string digits = std::to_string(milestone < 0 ? -milestone : milestone);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the remaining digits are a multiple of three: 12345 gives "12,345".
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    if (milestone < 0) grouped.insert(0, 1, '-');
    grouped.append(" ").append(what).append("!");
    return grouped;
}

std::string milestone_time_text(double seconds) {
    if (seconds < 3600)
        return std::to_string(static_cast<long long>(std::trunc(seconds / 60))) + " MINUTES!";
    return std::to_string(static_cast<long long>(std::trunc(seconds / 3600))) + " HOURS!";
}

}  // namespace qm
