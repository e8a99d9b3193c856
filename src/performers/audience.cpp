#include "performers/audience.h"

#include <algorithm>
#include <utility>

#include "base/numeric.h"
#include "base/rng.h"
#include "scenery/theme.h"

namespace qm {

namespace {
constexpr double kWaveReach = 25;  // px ahead of a spectator where the front lifts it
}

Audience::Audience(double x, double y, int n, double spread, Rng& rng)
    : x_start(x), x_end(x + spread) {
    const double gaps = std::max(n - 1, 1);
    for (int i = 0; i < n; ++i)
        fleas.push_back({.x = x + i / gaps * spread, .y = y, .timer = rng.uniform(0, 2)});
}

void Audience::on_click(Rng& rng) {
    for (Spectator& f : fleas)
        f.jump = rng.uniform(6, 14);
}

void Audience::trigger_wave() {
    wave_pos = x_start - 10;
}

void Audience::show_signs(std::string text) {
    sign_timer = 2.0;
    sign_text = std::move(text);
}

void Audience::update(const FrameContext& frame) {
    const double dt = frame.dt, e = frame.e;
    Rng& rng = frame.rng;
    const double arm_drop = 3 * dt;
    if (wave_pos) {
        *wave_pos += wave_speed * dt;
        for (Spectator& f : fleas) {
            const double d = f.x - *wave_pos;
            if (d >= 0 && d < kWaveReach) {
                const double s = 1 - d / kWaveReach;
                f.jump = std::max(f.jump, 10 + 8 * s);
                f.wave_arm = s;
            } else {
                f.wave_arm = std::max(0.0, f.wave_arm - arm_drop);
            }
        }
        if (*wave_pos > x_end + 30) {
            wave_pos.reset();
            for (Spectator& f : fleas)
                f.wave_arm = 0;
        }
    } else {
        for (Spectator& f : fleas)
            f.wave_arm = std::max(0.0, f.wave_arm - arm_drop);
    }

    sign_timer = count_down(sign_timer, dt);

    for (Spectator& f : fleas) {
        f.timer -= dt;
        if (f.timer <= 0) {
            if (rng.random() < e) f.jump = 4 + 8 * e;
            f.timer = rng.uniform(0.2, 1.0);
        }
        // A quick rise and a settle rather than a ballistic arc; assumes 30 frames per second.
        f.jump *= 0.87;
    }
}

void Audience::draw(Canvas& cv, const Palette& palette) const {
    for (std::size_t i = 0; i < fleas.size(); ++i) {
        const Spectator& f = fleas[i];
        const double fx = f.x, fy = f.y - f.jump;
        cv.create_oval(fx - 3, fy - 2.5, fx + 3, fy + 2.5, {.fill = palette.flea, .outline = ""});
        cv.create_oval(fx + 2, fy - 3.5, fx + 5, fy - 0.5,
                       {.fill = palette.flea_lt, .outline = ""});
        cv.create_oval(fx + 3, fy - 3.2, fx + 4.4, fy - 1.8,
                       {.fill = palette.eye_w, .outline = ""});
        if (f.wave_arm > 0.1) {
            const double h = 3 + 3 * f.wave_arm;
            cv.create_line({fx - 1, fy - 1, fx - 3, fy - 1 - h},
                           {.fill = palette.flea_lt, .width = 1});
            cv.create_line({fx + 3, fy - 1, fx + 5, fy - 1 - h},
                           {.fill = palette.flea_lt, .width = 1});
        }
        if (sign_timer > 0 && i % 2 == 0) {
            cv.create_rectangle(fx - 5, fy - 12, fx + 5, fy - 6,
                                {.fill = "#FFFFFF", .outline = "#AAAAAA"});
            // Wider than its sign and not clipped: the word matters more than the board.
            cv.create_text(fx, fy - 9, sign_text, {.fill = "#333333", .font = Font{"", 5, false}});
        }
    }
}

}  // namespace qm
