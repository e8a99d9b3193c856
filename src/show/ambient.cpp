// The circus's own life: idle phases, random lines, surprise scenes, the ringmaster and the hint
// for newcomers, each advanced by the frame and drawn by the compositor.
#include "show/ambient.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/numeric.h"
#include "performers/flea.h"
#include "scenery/theme.h"
#include "settings/fonts.h"
#include "settings/store.h"
#include "show/colony.h"
#include "show/quillmarch.h"

namespace qm {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

std::string rgb_text(double r, double g, double b) {
    auto channel = [](double v) { return std::clamp(static_cast<int>(std::trunc(v)), 0, 255); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", channel(r), channel(g), channel(b));
    return buf;
}

double night_star_boost(int hour) {
    if (hour >= 21 || hour <= 5) return 1.5;
    if (hour == 6 || hour == 7 || hour == 8 || hour == 18 || hour == 19 || hour == 20) return 1.2;
    return 1.0;
}

// --- frame steps ---

void QuillMarch::frame_idle(double dt) {
    if (e < 0.02) {
        _idle_time += dt;
        if (_idle_time >= 20.0) {
            _idle_phase = 3;
        } else if (_idle_time >= 15.0) {
            _idle_phase = 2;
        } else if (_idle_time >= 8.0) {
            _idle_phase = 1;
        } else {
            _idle_phase = 0;
        }
        if (_idle_phase >= 1) _idle_active = true;
    } else {
        if (_idle_phase >= 2) _idle_scatter = 0.5;
        _idle_time = 0.0;
        _idle_active = false;
        _idle_phase = 0;
    }
    _idle_scatter = count_down(_idle_scatter, dt);
}

void QuillMarch::frame_speech(double dt) {
    _speech_cooldown = count_down(_speech_cooldown, dt);
    for (auto it = _speech_bubbles.begin(); it != _speech_bubbles.end();) {
        it->second.timer -= dt;
        it = it->second.timer <= 0 ? _speech_bubbles.erase(it) : std::next(it);
    }
    if (_speech_cooldown <= 0 && e > 0.15 && !acts.empty() && rng().random() < 0.008) {
        const Act* act = rng().choice(acts);
        const FleaCharacter* who = colony_entry(act->name());
        if (who && _speech_bubbles.find(act->name()) == _speech_bubbles.end()) {
            _speech_bubbles[std::string(act->name())] = {std::string(rng().choice(who->lines)),
                                                         2.0};
            _speech_cooldown = 5.0;
        }
    }
}

void QuillMarch::frame_surprise(double dt) {
    _surprise_timer += dt;
    if (_surprise_active) {
        _surprise_elapsed += dt;
        if (_surprise_elapsed >= _surprise_active->duration) {
            _surprise_active.reset();
            _surprise_timer = 0.0;
            _surprise_interval = rng().uniform(1800, 3600);
        }
    } else if (_surprise_timer >= _surprise_interval && e > 0.1) {
        _surprise_active = rng().choice(SURPRISE_EVENTS);
        _surprise_elapsed = 0.0;
        floaters.emplace_back(_circus_width * 0.5, gy * 0.3, std::string(_surprise_active->label),
                              THEME.gold, scaled_size(14));
        particles.confetti(_circus_width * 0.5, gy * 0.4, 20);
    }
}

void QuillMarch::frame_tutorial(double dt) {
    if (!_tutorial_active) return;
    _tutorial_timer += dt;
    if (e > 0.05 || _tutorial_timer >= _tutorial_duration) {
        _tutorial_active = false;
        json settings = _read_settings();
        settings["hasSeenTutorial"] = true;
        _write_settings(settings);
    }
}

void QuillMarch::frame_ringmaster(double dt) {
    Ringmaster& rm = _ringmaster;
    rm.timer += dt;
    if (!rm.active && rm.timer >= rm.interval && e > 0.1 && !acts.empty()) {
        rm.target_x = rng().choice(acts)->center_x();
        rm.active = true;
        rm.wave_timer = 0.0;
        rm.face = rm.target_x > rm.x ? 1 : -1;
    }
    if (!rm.active) return;
    const double gap = rm.target_x - rm.x;
    if (std::fabs(gap) > 5) {
        rm.face = gap > 0 ? 1 : -1;
        rm.x += rm.face * 30 * dt;
        rm.phase += 4 * dt;
    } else {
        rm.wave_timer += dt;
        if (rm.wave_timer >= 1.5) {
            rm.active = false;
            rm.timer = 0.0;
            rm.interval = rng().uniform(15, 25);
        }
    }
}

// --- drawing ---

void QuillMarch::_draw_ringmaster() {
    const Ringmaster& rm = _ringmaster;
    if (!rm.active) return;
    draw_flea(cv, rm.x, gy - 11, rm.face, rm.phase, 0.9, true);
    cv.create_line({rm.x - rm.face * 3, gy - 4.0, rm.x - rm.face * 6, gy + 2.0},
                   {.fill = "#8B4513", .width = 2});
    if (std::fabs(rm.target_x - rm.x) <= 5 && rm.wave_timer > 0) {
        cv.create_line({rm.x + rm.face * 6, gy - 14.0, rm.x + rm.face * 10,
                        gy - 18 + std::sin(rm.wave_timer * 8) * 4},
                       {.fill = THEME.flea_lt, .width = 1});
    }
}

void QuillMarch::_draw_surprise() {
    if (!_surprise_active) return;
    const double st = _surprise_elapsed;
    const double W = _circus_width;
    const std::string_view id = _surprise_active->id;
    if (id == "curtain_call") {
        const std::size_t n = acts.size();
        const double bow = std::sin(std::min(1.0, st / 1.5) * kPi) * 8;
        for (std::size_t i = 0; i < n; ++i) {
            const double x = W * 0.3 + static_cast<double>(i) /
                                           std::max<double>(static_cast<double>(n) - 1, 1) * W *
                                           0.4;
            draw_flea(cv, x, gy - 12 - bow, 1, st * 2, 0.8);
        }
    } else if (id == "high_five") {
        const double k = std::min(1.0, st / 0.8) * 0.08;
        draw_flea(cv, W * (0.4 + k), gy - 15, 1, st * 3, 0.85);
        draw_flea(cv, W * (0.6 - k), gy - 15, -1, st * 3, 0.85);
    } else if (id == "bird_flyby") {
        const double bx = -20 + st * (W + 40) / _surprise_active->duration;
        const double by = 20 + std::sin(st * 3) * 8;
        cv.create_polygon({bx, by, bx - 8, by - 4, bx - 6, by, bx - 8, by + 4},
                          {.fill = "#444444", .outline = ""});
        cv.create_polygon({bx, by, bx + 4, by - 2, bx + 4, by + 2},
                          {.fill = "#555555", .outline = ""});
    } else if (id == "take_a_bow") {
        if (acts.empty()) return;
        const Act* act = acts[acts.size() / 2];
        if (const FleaCharacter* who = colony_entry(act->name())) {
            std::string text(who->name);
            text += " bows!";
            cv.create_text(act->center_x(), gy - 35 - std::sin(std::min(1.0, st / 1.2) * kPi) * 6,
                           text, {.fill = THEME.gold, .font = ui_font(8.0)});
        }
    } else if (id == "flea_pyramid") {
        draw_flea(cv, W * 0.5 - 12, gy - 12, 1, st, 0.7);
        draw_flea(cv, W * 0.5 + 12, gy - 12, 1, st + 1, 0.7);
        draw_flea(cv, W * 0.5, gy - 26, 1, st + 2, 0.7);
    }
}

void QuillMarch::_draw_idle() {
    if (!_idle_active) return;
    const double t = now;
    const double s = ui_scale;
    if (_idle_phase >= 2) {
        const int n = static_cast<int>(std::min<std::size_t>(5, acts.size()));
        for (int i = 0; i < n; ++i) {
            const double sx = _circus_width * 0.5 + (i - n / 2.0) * 14;
            const double sy = gy - 6.0;
            if (_idle_phase == 3) {
                cv.create_oval(sx - 4, sy - 2, sx + 4, sy + 2, {.fill = THEME.flea, .outline = ""});
                if (i == 0) {
                    for (int j = 0; j < 2; ++j) {
                        cv.create_text(sx + 3 + j * 4, sy - 5 - j * 5 + std::sin(t * 0.6 + j) * 2,
                                       "z",
                                       {.fill = "#888888",
                                        .font = ui_font(6.0 + j * 2, s, "Consolas", "normal")});
                    }
                }
            } else {
                cv.create_oval(sx - 3, sy - 3, sx + 3, sy + 1, {.fill = THEME.flea, .outline = ""});
                cv.create_oval(sx + 2, sy - 4, sx + 5, sy - 1,
                               {.fill = THEME.flea_lt, .outline = ""});
            }
        }
        return;
    }
    const double bases[3][2] = {{_circus_width * 0.3, gy * 0.3},
                                {_circus_width * 0.5, gy * 0.25},
                                {_circus_width * 0.7, gy * 0.35}};
    for (int i = 0; i < 3; ++i) {
        const double x = bases[i][0] + std::sin(t * 0.8 + i * 2.1) * 12;
        const double y = bases[i][1] + std::sin(t * 0.5 + i * 1.3) * 8 - 5;
        const double size = std::max(8, 10 + trunc_int(std::sin(t + i) * 3));
        const std::string colour =
            blend("#555555", THEME.gold, (std::sin(t * 0.7 + i * 1.5) + 1) * 0.5 * 0.4);
        cv.create_text(x, y, "z", {.fill = colour, .font = ui_font(size, s, "Consolas", "normal")});
    }
}

void QuillMarch::_draw_idle_scatter() {
    if (_idle_scatter <= 0) return;
    const double p = 1 - _idle_scatter / 0.5;
    const double n = static_cast<double>(acts.size());
    for (std::size_t i = 0; i < acts.size(); ++i) {
        const double start = _circus_width * 0.5 + (static_cast<double>(i) - n / 2) * 14;
        const double target = acts[i]->center_x();
        draw_flea(cv, start + (target - start) * p, gy - 10.0, target > start ? 1 : -1, p * 6, 0.7);
    }
}

void QuillMarch::_draw_rainbow() {
    if (_rainbow_timer <= 0) return;
    static constexpr const char* kColours[] = {"#FF0000", "#FF8800", "#FFFF00",
                                               "#00FF00", "#0088FF", "#8800FF"};
    for (const Act* act : acts) {
        const double cx = act->center_x();
        const long long index = static_cast<long long>(std::trunc(now * 4 + cx * 0.02));
        const char* colour = kColours[((index % 6) + 6) % 6];
        cv.create_oval(cx - 8, act->y - 20, cx + 8, act->y - 16,
                       {.fill = colour, .outline = "", .stipple = Stipple::Gray50});
    }
}

void QuillMarch::_draw_tutorial() {
    if (!_tutorial_active) return;
    const double t = _tutorial_timer;
    const double opacity =
        std::min(std::min(1.0, t / 0.5), std::max(0.0, 1 - std::max(0.0, t - 5.0)));
    if (opacity <= 0.05) return;
    const double s = ui_scale;
    const double cx = _circus_width / 2.0, ty = gy * 0.5;
    const double hw = round_half_even(320 * s), hh = round_half_even(28 * s);
    cv.create_rectangle(cx - hw, ty - hh, cx + hw, ty + hh,
                        {.fill = "#1A0A04", .outline = "", .stipple = Stipple::Gray50});
    const std::string colour = blend("#333333", THEME.gold, opacity);
    cv.create_text(cx, ty, "Type, click, and move your mouse to energize the circus!",
                   {.fill = colour, .font = ui_font("lg", s)});
    const double ay = ty + hh + 6 + std::sin(t * 4) * 4;
    cv.create_polygon({cx - 6, ay, cx + 6, ay, cx, ay + 8}, {.fill = colour});
}

}  // namespace qm
