#pragma once

#include <array>
#include <optional>
#include <string>

namespace qm {

// Permanent decorations earned by starts and active hours; the level is the number of tiers
// whose two thresholds are both met.
struct ProgressionTier {
    int sessions;
    double hours;
    const char* reward;
};
inline constexpr std::array<ProgressionTier, 6> PROGRESSION_TIERS = {{
    {1, 0, "flag"},
    {3, 0, "gold_trim"},
    {5, 0.5, "est_date"},
    {10, 1, "extra_audience"},
    {25, 5, "star_poles"},
    {50, 12, "grand_circus"},
}};

int progression_level(long long sessions, double time_active_seconds);

inline constexpr std::array<long long, 7> COUNT_MILESTONES = {100,   500,   1000,  5000,
                                                              10000, 50000, 100000};
inline constexpr std::array<double, 4> TIME_MILESTONES = {300, 3600, 18000, 86400};

// The first milestone above the value, or nothing once all are passed.
std::optional<long long> calc_next_milestone(long long value);
std::optional<double> calc_next_time_milestone(double seconds);

// "1,000 KEYSTROKES!": the milestone with commas between groups of three digits.
std::string milestone_count_text(long long milestone, const char* what);
// "5 MINUTES!" below an hour, else "{hours} HOURS!", both truncated.
std::string milestone_time_text(double seconds);

}  // namespace qm
