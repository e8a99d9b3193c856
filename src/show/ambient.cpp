// The circus's own life: idle phases, random lines, surprise scenes, the ringmaster and the hint
// for newcomers, each advanced by the frame and drawn by the compositor.
#include "show/ambient.h"

#include <algorithm>
#include <cmath>

#include "base/color.h"
#include "base/numeric.h"
#include "performers/flea.h"
#include "settings/fonts.h"
#include "show/colony.h"

namespace qm {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kIntroSeconds = 2.5;
}  // namespace

// Worked values: timer 1.9 gives min(1, 3.8, 0.2) = 0.2, timer 1.0 gives 1.0 and timer 0.2 gives
// 0.4. The timer counts down, so below 2 s a bubble shows fully only between 1.5 and 0.5 s left.
double speech_bubble_visibility(double timer) {
    if (timer >= 2.0) return 1.0;
    return std::min({1.0, timer * 2, (2.0 - timer) * 2});
}

// Replacing the whole struct clears any walk, wave and timer left from before; the first walk can
// start once the timer passes the drawn interval of 15 to 25 seconds.
void Ambient::start_ringmaster(const StripLayout& layout, Rng& rng) {
    ringmaster_ = Ringmaster{};
    ringmaster_.x = ringmaster_.target_x = layout.circus_width() * 0.5;
    ringmaster_.interval = rng.uniform(15, 25);
}

// Clears any running surprise and restarts the count toward the next one; the hint's timer
// restarts too, so it gets its full duration.
void Ambient::start_surprises(bool seen_tutorial, Rng& rng) {
    surprise_timer_ = 0.0;
    surprise_interval_ = rng.uniform(1800, 3600);
    surprise_active_.reset();
    tutorial_active_ = !seen_tutorial;
    tutorial_timer_ = 0.0;
}

// --- frame steps ---

void Ambient::step_idle(double e, double dt) {
    // Energy below 0.02 counts as quiet: phase 1 at 8 s, 2 at 15 s, 3 at 20 s. Once set,
    // idle_active_ stays true until energy returns, when all idle state resets.
    if (e < 0.02) {
        idle_time_ += dt;
        if (idle_time_ >= 20.0) {
            idle_phase_ = 3;
        } else if (idle_time_ >= 15.0) {
            idle_phase_ = 2;
        } else if (idle_time_ >= 8.0) {
            idle_phase_ = 1;
        } else {
            idle_phase_ = 0;
        }
        if (idle_phase_ >= 1) idle_active_ = true;
    } else {
        // Waking from the huddle of phase 2 or 3 starts the half-second scatter that
        // draw_idle_scatter animates; phases 0 and 1 have nothing to scatter.
        if (idle_phase_ >= 2) idle_scatter_ = 0.5;
        idle_time_ = 0.0;
        idle_active_ = false;
        idle_phase_ = 0;
    }
    // Runs every frame, including the one that set it, so the scatter is already dt into its 0.5 s
    // when first drawn.
    idle_scatter_ = count_down(idle_scatter_, dt);
}

void Ambient::step_speech(const FrameContext& f, const Acts& acts) {
    speech_cooldown_ = count_down(speech_cooldown_, f.dt);
    // Expired bubbles are dropped here, whatever added them; erase returns the next iterator, so
    // the loop stays valid.
    for (auto it = speech_bubbles_.begin(); it != speech_bubbles_.end();) {
        it->second.timer -= f.dt;
        it = it->second.timer <= 0 ? speech_bubbles_.erase(it) : std::next(it);
    }
    // A random line needs the cool-down over, energy above 0.15 and a 0.008 chance on this call.
    if (speech_cooldown_ <= 0 && f.e > 0.15 && !acts.empty() && f.rng.random() < 0.008) {
        const Act& act = *f.rng.choice(acts)->act;
        const FleaCharacter* who = colony_entry(act.name());
        // An act with no colony character, or one already speaking, adds nothing and leaves the
        // cool-down at zero, so the next frame may try again; a line lasts 2 s and blocks others
        // for 5 s.
        if (who && speech_bubbles_.find(act.name()) == speech_bubbles_.end()) {
            speech_bubbles_[std::string(act.name())] = {std::string(f.rng.choice(who->lines)), 2.0};
            speech_cooldown_ = 5.0;
        }
    }
}

std::optional<SurpriseEvent> Ambient::step_surprise(const FrameContext& f) {
    // The timer keeps running during a surprise but is reset when it ends, so the next interval
    // counts from the end of the last scene.
    surprise_timer_ += f.dt;
    if (surprise_active_) {
        surprise_elapsed_ += f.dt;
        if (surprise_elapsed_ >= surprise_active_->duration) {
            surprise_active_.reset();
            surprise_timer_ = 0.0;
            surprise_interval_ = f.rng.uniform(1800, 3600);
        }
    } else if (surprise_timer_ >= surprise_interval_ && f.e > 0.1) {
        surprise_active_ = f.rng.choice(SURPRISE_EVENTS);
        surprise_elapsed_ = 0.0;
        return surprise_active_;
    }
    return std::nullopt;
}

bool Ambient::step_tutorial(double e, double dt) {
    if (!tutorial_active_) return false;
    tutorial_timer_ += dt;
    // Activity above 0.05 or the full duration ends the hint; tutorial_active_ is then false, so
    // true comes back on that one frame only.
    if (e > 0.05 || tutorial_timer_ >= tutorial_duration_) {
        tutorial_active_ = false;
        return true;
    }
    return false;
}

void Ambient::step_ringmaster(const FrameContext& f, const Acts& acts) {
    Ringmaster& rm = ringmaster_;
    rm.timer += f.dt;
    // A walk starts only when resting, past the interval, with energy above 0.1 and at least one
    // act; the target is that act's centre now and is not updated if the act moves.
    if (!rm.active && rm.timer >= rm.interval && f.e > 0.1 && !acts.empty()) {
        rm.target_x = f.rng.choice(acts)->act->center_x();
        rm.active = true;
        rm.wave_timer = 0.0;
        rm.face = rm.target_x > rm.x ? 1 : -1;
    }
    if (!rm.active) return;
    const double gap = rm.target_x - rm.x;
    // Walks 30 px per second while more than 5 px away, advancing the phase passed to draw_flea;
    // within 5 px it waves for 1.5 s, then rests with a new 15 to 25 s interval counted from zero.
    if (std::fabs(gap) > 5) {
        rm.face = gap > 0 ? 1 : -1;
        rm.x += rm.face * 30 * f.dt;
        rm.phase += 4 * f.dt;
    } else {
        rm.wave_timer += f.dt;
        if (rm.wave_timer >= 1.5) {
            rm.active = false;
            rm.timer = 0.0;
            rm.interval = f.rng.uniform(15, 25);
        }
    }
}

// --- reactions ---

void Ambient::say(std::string_view act, std::string text, double seconds) {
    // Unlike the random lines, this replaces any bubble the act already has.
    speech_bubbles_[std::string(act)] = {std::move(text), seconds};
}

void Ambient::introduce(const Acts& acts) {
    for (const Stage::Performer* p : acts) {
        const FleaCharacter* flea = colony_entry(p->name);
        // insert's second is true only the first time a name is seen, so each character introduces
        // itself once per Ambient; names without a character are never recorded.
        if (flea && colony_intro_shown_.insert(p->name).second)
            say(p->name, std::string(flea->name) + "!", kIntroSeconds);
    }
}

// --- drawing ---

void Ambient::draw_ringmaster(Canvas& cv, const Palette& palette, const StripLayout& layout) const {
    const Ringmaster& rm = ringmaster_;
    // The ringmaster is drawn only while active, never between walks.
    if (!rm.active) return;
    const int gy = layout.gy();
    draw_flea(cv, palette, rm.x, gy - 11, rm.face, rm.phase, 0.9, true);
    cv.create_line({rm.x - rm.face * 3, gy - 4.0, rm.x - rm.face * 6, gy + 2.0},
                   {.fill = "#8B4513", .width = 2});
    // The waving arm shows only after arrival once waving has begun; its tip bobs 4 px with
    // sin(wave_timer × 8).
    if (std::fabs(rm.target_x - rm.x) <= 5 && rm.wave_timer > 0) {
        cv.create_line({rm.x + rm.face * 6, gy - 14.0, rm.x + rm.face * 10,
                        gy - 18 + std::sin(rm.wave_timer * 8) * 4},
                       {.fill = palette.flea_lt, .width = 1});
    }
}

void Ambient::draw_speech_bubbles(Canvas& cv, const Acts& acts) const {
    // Only acts in the list get a bubble drawn; other names still count down in step_speech.
    // Visibility only gates drawing: above 0.1 the bubble is drawn whole.
    for (const Stage::Performer* p : acts) {
        const auto bubble = speech_bubbles_.find(p->name);
        if (bubble == speech_bubbles_.end()) continue;
        if (speech_bubble_visibility(bubble->second.timer) > 0.1)
            draw_speech_bubble(cv, p->act->center_x(), p->act->y - 30, bubble->second.text);
    }
}

void Ambient::draw_surprise(Canvas& cv, const FrameContext& f, const StripLayout& layout,
                            const Acts& acts) const {
    if (!surprise_active_) return;
    const double st = surprise_elapsed_;
    const double W = layout.circus_width();
    const int gy = layout.gy();
    const std::string_view id = surprise_active_->id;
    // An id with no branch here draws nothing while its surprise runs.
    if (id == "curtain_call") {
        const std::size_t n = acts.size();
        // The bow rises to 8 px at 0.75 s and is back to zero by 1.5 s, where it stays.
        const double bow = std::sin(std::min(1.0, st / 1.5) * kPi) * 8;
        for (std::size_t i = 0; i < n; ++i) {
            // Fleas spread evenly from 0.3 W to 0.7 W; max(n - 1, 1) keeps a lone flea at 0.3 W
            // instead of dividing by zero. Example W = 1000, n = 3: x = 300, 500, 700.
            const double x = W * 0.3 + static_cast<double>(i) /
                                           std::max<double>(static_cast<double>(n) - 1, 1) * W *
                                           0.4;
            draw_flea(cv, f.palette, x, gy - 12 - bow, 1, st * 2, 0.8);
        }
    } else if (id == "high_five") {
        // k grows to 0.08 in 0.8 s, bringing the pair from 0.4 W and 0.6 W to 0.48 W and 0.52 W.
        const double k = std::min(1.0, st / 0.8) * 0.08;
        draw_flea(cv, f.palette, W * (0.4 + k), gy - 15, 1, st * 3, 0.85);
        draw_flea(cv, f.palette, W * (0.6 - k), gy - 15, -1, st * 3, 0.85);
    } else if (id == "bird_flyby") {
        // The bird crosses from 20 px left of the strip to 20 px past its right edge over the
        // surprise's duration, bobbing 8 px around y = 20.
        const double bx = -20 + st * (W + 40) / surprise_active_->duration;
        const double by = 20 + std::sin(st * 3) * 8;
        cv.create_polygon({bx, by, bx - 8, by - 4, bx - 6, by, bx - 8, by + 4},
                          {.fill = "#444444", .outline = ""});
        cv.create_polygon({bx, by, bx + 4, by - 2, bx + 4, by + 2},
                          {.fill = "#555555", .outline = ""});
    } else if (id == "take_a_bow") {
        if (acts.empty()) return;
        // The middle act by index: with four acts, index 2. An act with no character draws
        // nothing.
        const Act& act = *acts[acts.size() / 2]->act;
        if (const FleaCharacter* who = colony_entry(act.name())) {
            std::string text(who->name);
            text += " bows!";
            cv.create_text(act.center_x(), gy - 35 - std::sin(std::min(1.0, st / 1.2) * kPi) * 6,
                           text, {.fill = f.palette.gold, .font = ui_font(8.0)});
        }
    } else if (id == "flea_pyramid") {
        draw_flea(cv, f.palette, W * 0.5 - 12, gy - 12, 1, st, 0.7);
        draw_flea(cv, f.palette, W * 0.5 + 12, gy - 12, 1, st + 1, 0.7);
        draw_flea(cv, f.palette, W * 0.5, gy - 26, 1, st + 2, 0.7);
    }
}

void Ambient::draw_idle(Canvas& cv, const FrameContext& f, const StripLayout& layout,
                        const Acts& acts) const {
    if (!idle_active_) return;
    const double t = f.now;
    const double s = layout.ui_scale();
    const double cw = layout.circus_width();
    const int gy = layout.gy();
    if (idle_phase_ >= 2) {
        // Phases 2 and 3 huddle at most five fleas, 14 px apart: with five, offsets run from -35
        // to 21 px. Phase 3 lays them flat with two z's over the first; phase 2 seats them, body
        // and head.
        const int n = static_cast<int>(std::min<std::size_t>(5, acts.size()));
        for (int i = 0; i < n; ++i) {
            const double sx = cw * 0.5 + (i - n / 2.0) * 14;
            const double sy = gy - 6.0;
            if (idle_phase_ == 3) {
                cv.create_oval(sx - 4, sy - 2, sx + 4, sy + 2,
                               {.fill = f.palette.flea, .outline = ""});
                if (i == 0) {
                    for (int j = 0; j < 2; ++j) {
                        cv.create_text(sx + 3 + j * 4, sy - 5 - j * 5 + std::sin(t * 0.6 + j) * 2,
                                       "z",
                                       {.fill = "#888888",
                                        .font = ui_font(6.0 + j * 2, s, "Consolas", "normal")});
                    }
                }
            } else {
                cv.create_oval(sx - 3, sy - 3, sx + 3, sy + 1,
                               {.fill = f.palette.flea, .outline = ""});
                cv.create_oval(sx + 2, sy - 4, sx + 5, sy - 1,
                               {.fill = f.palette.flea_lt, .outline = ""});
            }
        }
        return;
    }
    // Phase 1 draws three z's drifting in the sky, each base a fraction of cw and of the ground
    // height.
    const double bases[3][2] = {{cw * 0.3, gy * 0.3}, {cw * 0.5, gy * 0.25}, {cw * 0.7, gy * 0.35}};
    for (int i = 0; i < 3; ++i) {
        const double x = bases[i][0] + std::sin(t * 0.8 + i * 2.1) * 12;
        const double y = bases[i][1] + std::sin(t * 0.5 + i * 1.3) * 8 - 5;
        // Sizes run from 8 to 13: 10 plus a truncated sine term within ±3, floored at 8.
        const double size = std::max(8, 10 + trunc_int(std::sin(t + i) * 3));
        const std::string colour =
            blend("#555555", f.palette.gold, (std::sin(t * 0.7 + i * 1.5) + 1) * 0.5 * 0.4);
        cv.create_text(x, y, "z", {.fill = colour, .font = ui_font(size, s, "Consolas", "normal")});
    }
}

void Ambient::draw_idle_scatter(Canvas& cv, const Palette& palette, const StripLayout& layout,
                                const Acts& acts) const {
    if (idle_scatter_ <= 0) return;
    // p runs from 0 to 1 as the scatter's 0.5 s runs down, moving each flea straight from its
    // huddle spot to its act's centre; here the spots cover every act, not just the first five.
    const double p = 1 - idle_scatter_ / 0.5;
    const double n = static_cast<double>(acts.size());
    for (std::size_t i = 0; i < acts.size(); ++i) {
        const double start = layout.circus_width() * 0.5 + (static_cast<double>(i) - n / 2) * 14;
        const double target = acts[i]->act->center_x();
        draw_flea(cv, palette, start + (target - start) * p, layout.gy() - 10.0,
                  target > start ? 1 : -1, p * 6, 0.7);
    }
}

void Ambient::draw_tutorial(Canvas& cv, const Palette& palette, const StripLayout& layout) const {
    if (!tutorial_active_) return;
    const double t = tutorial_timer_;
    // Fades in over 0.5 s, holds to 5 s and is gone by 6 s. Example: t = 0.25 and t = 5.5 both
    // give 0.5.
    const double opacity =
        std::min(std::min(1.0, t / 0.5), std::max(0.0, 1 - std::max(0.0, t - 5.0)));
    if (opacity <= 0.05) return;
    const double s = layout.ui_scale();
    const double cx = layout.circus_width() / 2.0, ty = layout.gy() * 0.5;
    // Half extents: the box is 640 × 56 at scale 1.
    const double hw = round_half_even(320 * s), hh = round_half_even(28 * s);
    cv.create_rectangle(cx - hw, ty - hh, cx + hw, ty + hh,
                        {.fill = "#1A0A04", .outline = "", .stipple = Stipple::Gray50});
    const std::string colour = blend("#333333", palette.gold, opacity);
    cv.create_text(cx, ty, "Type, click, and move your mouse to energize the circus!",
                   {.fill = colour, .font = ui_font("lg", s)});
    const double ay = ty + hh + 6 + std::sin(t * 4) * 4;
    cv.create_polygon({cx - 6, ay, cx + 6, ay, cx, ay + 8}, {.fill = colour});
}

}  // namespace qm
