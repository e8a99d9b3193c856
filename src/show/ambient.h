#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qm {

// The little scenes that come by chance every half hour or so.
struct SurpriseEvent {
    std::string_view id;
    std::string_view label;
    double duration;
};
inline constexpr std::array<SurpriseEvent, 5> SURPRISE_EVENTS = {{
    {"curtain_call", "Curtain Call!", 3.5},
    {"high_five", "High Five!", 2.0},
    {"bird_flyby", "Visitor!", 3.0},
    {"take_a_bow", "Take a Bow!", 2.5},
    {"flea_pyramid", "Flea Pyramid!", 3.0},
}};

// The flea in the top hat who now and then walks to an act and waves.
struct Ringmaster {
    double x = 0, target_x = 0;
    double face = 1;
    double phase = 0;
    bool active = false;
    double timer = 0;
    double interval = 20;
    double wave_timer = 0;
};

struct Star {
    double x, y, phase, vx, vy;
};

// Snow, petals, leaves or fireflies, by the season the program started in.
struct SeasonalParticle {
    double x, y, vx, vy, phase;
    std::string type;
};

// "#rrggbb" from channel values, each truncated and capped at 255.
std::string rgb_text(double r, double g, double b);

// The night sky factor for a local hour: 1.5 late at night, 1.2 at dawn and dusk, else 1.0.
double night_star_boost(int hour);

}  // namespace qm
