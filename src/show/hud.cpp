// The frame's own overlays: ground flash, chains, rotation veil, energy gauge, combo counter,
// rhythm indicator, update notice and the screenshot flash.
#include "show/hud.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/numeric.h"
#include "base/rng.h"
#include "scenery/theme.h"
#include "settings/fonts.h"
#include "show/quillmarch.h"

namespace qm {

GaugeBox gauge_box(int circus_width, int gy, double scale) {
    return {circus_width - round_half_even(110 * scale), gy + round_half_even(5 * scale),
            round_half_even(80 * scale), round_half_even(8 * scale)};
}

void draw_chain_lines(Canvas& cv, int circus_width, int gy, double e,
                      std::span<const ChainTarget> acts) {
    if (acts.empty()) return;
    const std::string colour = blend(THEME.chain, THEME.glow, std::min(e * 1.5, 1.0));
    const Opt chain{.fill = colour, .width = 1.0 + trunc_int(e * 3), .dash = {4, 3}};
    const double left = 60, right = circus_width - 60.0, top = gy - 35.0, foot = gy - 2.0;
    cv.create_line({left, top, acts.front().x, foot}, chain);
    cv.create_line({right, top, acts.back().x + acts.back().w, foot}, chain);
    if (acts.size() >= 3) {
        const ChainTarget& mid = acts[acts.size() / 2];
        cv.create_line({left, top, mid.center_x, foot}, chain);
        cv.create_line({right, top, mid.center_x, foot}, chain);
    }
}

double speech_bubble_visibility(double timer) {
    if (timer >= 2.0) return 1.0;
    return std::min({1.0, timer * 2, (2.0 - timer) * 2});
}

void QuillMarch::_draw_ground_flash() {
    if (!(ground_flash > 0.05)) return;
    const double w = _circus_width;
    cv.create_rectangle(0, gy, w, gy + 3,
                        {.fill = blend(THEME.ground_top, THEME.glow, ground_flash), .outline = ""});
    cv.create_rectangle(0, gy + 3, w, strip_height,
                        {.fill = blend(THEME.ground, THEME.gold, ground_flash), .outline = ""});
}

void QuillMarch::_draw_chain_lines() {
    std::vector<ChainTarget> ends;
    ends.reserve(acts.size());
    for (const Act* act : acts)
        ends.push_back({act->x, act->w, act->center_x()});
    draw_chain_lines(cv, _circus_width, gy, e, ends);
}

void QuillMarch::_draw_rotation_veil() {
    if (_transition_phase.empty()) return;
    const double t = std::min(1.0, _transition_timer / 0.4);
    // Dense while the old acts leave, light while the new ones arrive.
    const bool early = t < 0.5;
    const bool dense = _transition_phase == "out" ? early : !early;
    cv.create_rectangle(
        60, round_half_even(35 * ui_scale), _circus_width - 60, gy,
        {.fill = "#1A0A04", .outline = "", .stipple = dense ? Stipple::Gray75 : Stipple::Gray50});
}

void QuillMarch::_draw_energy_gauge() {
    const auto [gx, gy2, gw, gh] = gauge_box(_circus_width, gy, ui_scale);
    cv.create_rectangle(gx - 1, gy2 - 1, gx + gw + 1, gy2 + gh + 1,
                        {.fill = "", .outline = "#5A3A15", .width = 1});
    cv.create_rectangle(gx, gy2, gx + gw, gy2 + gh, {.fill = "#2A1A08", .outline = ""});
    const double fw = e * gw;
    if (fw > 1) {
        const char* level = e < 0.4 ? "#44CC44" : (e < 0.7 ? "#FFBB00" : "#FF4444");
        cv.create_rectangle(gx, gy2, gx + fw, gy2 + gh, {.fill = level, .outline = ""});
        if (ground_flash > 0.1) {
            cv.create_oval(gx + fw - 4, gy2 - 2, gx + fw + 4, gy2 + gh + 2,
                           {.fill = "#FFFFFF", .outline = ""});
        }
    }
    cv.create_text(gx - 5, gy2 + 4, "ENERGY",
                   {.fill = THEME.gold, .font = ui_font("tiny", ui_scale), .anchor = Anchor::E});
}

void QuillMarch::_draw_combo_counter() {
    const std::size_t c = _combo_inputs.size();
    if (c <= 3) return;
    const auto [gx, gy2, gw, gh] = gauge_box(_circus_width, gy, ui_scale);
    const double pulse = 1 + std::sin(now * 6) * 0.15;
    const int size = trunc_int(std::min(16.0, 8 + static_cast<double>(c) * 0.5) * pulse);
    const std::string colour = c < 8 ? THEME.gold : (c < 12 ? "#FF8800" : "#FF3333");
    std::string label = "x";
    label += std::to_string(c);
    cv.create_text(gx - 5, gy2 - 10, label,
                   {.fill = colour,
                    .font = ui_font(static_cast<double>(size), ui_scale),
                    .anchor = Anchor::E});
    if (c > 10) {
        const int small = std::max(7, trunc_int(size * 0.6));
        cv.create_text(gx - 5, gy2 - 24, "COMBO!",
                       {.fill = colour,
                        .font = ui_font(static_cast<double>(small), ui_scale),
                        .anchor = Anchor::E});
        // A building combo gets the crowd waving signs; groups already holding one keep it.
        static const std::vector<std::string> cheers = {"WOW!", "GO!", "YES!"};
        for (Audience& group : auds)
            if (group.sign_timer <= 0) group.show_signs(rng().choice(cheers));
    }
}

void QuillMarch::_draw_rhythm_indicator() {
    if (!(_rhythm_score > 0.5)) return;
    const auto [gx, gy2, gw, gh] = gauge_box(_circus_width, gy, ui_scale);
    cv.create_text(gx - 5, gy2 + gh + 8, "IN THE GROOVE!",
                   {.fill = "#44FF88", .font = ui_font("tiny", ui_scale), .anchor = Anchor::E});
    // The bar swells once per typing beat.
    const double beat =
        (std::sin(now / std::max(0.1, _rhythm_bpm_interval) * 2 * std::numbers::pi) + 1) * 0.5;
    const int bw = trunc_int(gw * (0.3 + 0.7 * beat));
    cv.create_rectangle(gx, gy2 + gh + 5, gx + bw, gy2 + gh + 8,
                        {.fill = "#44FF88", .outline = ""});
}

void QuillMarch::_draw_update_notice() {
    if (!_update_available) return;
    const double mix = 0.6 + 0.4 * ((std::sin(now * 2) + 1) * 0.5);
    cv.create_text(_circus_width - 20 * ui_scale, 12 * ui_scale,
                   "v" + *_update_available + " available",
                   {.fill = blend("#886600", THEME.gold, mix),
                    .font = ui_font("tiny", ui_scale),
                    .anchor = Anchor::E});
}

void QuillMarch::_draw_screenshot_flash() {
    // A failed screenshot leaves 0.5 s of lock-out and no flash.
    if (!(_screenshot_flash > 0.5)) return;
    cv.create_rectangle(0, 0, _circus_width, strip_height,
                        {.fill = "#FFFFFF", .outline = "", .stipple = Stipple::Gray50});
}

}  // namespace qm
