// What the show does when the user clicks, types, sweeps the mouse or types a word: explosions,
// bursts and rising words, jolts for the performers, counts for the statistics, and the combo
// inputs that can set off the grand finale.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "scenery/theme.h"
#include "settings/stats.h"
#include "show/colony.h"
#include "show/quillmarch.h"
#include "sound/sound_engine.h"

namespace qm {

namespace {
constexpr std::string_view CLICK_WORDS[] = {"BANG!", "POP!", "BOOM!", "POW!", "SNAP!", "WHEE!"};
constexpr std::string_view KEY_WORDS[] = {"tap", "tik", "clk", "tak"};
}  // namespace

void QuillMarch::_on_click() {
    sound->play("cannon");
    stats->on_click();

    const double bx = rng().uniform(0.2, 0.8) * _circus_width;
    const double by = gy * 0.5;
    shockwaves.emplace_back(bx, by, THEME.click_ring, 140, 250);
    particles.click_burst(bx, by, 18);

    const std::string_view word = rng().choice(CLICK_WORDS);
    if (floaters.size() < _max_visible_floaters) {
        floaters.emplace_back(bx + rng().uniform(-40, 40), by - 10, std::string(word), "#FFDD00",
                              scaled_size(14));
    }
    ground_flash = 1.0;
    banner_glow = 1.0;
    _combo_inputs.push_back(now);

    // The act nearest the cursor, measured on the strip; the first one wins a tie.
    if (!acts.empty()) {
        const double cursor = energy->mouse_x - _x_offset;
        Act* nearest = nullptr;
        double best = std::numeric_limits<double>::infinity();
        for (Act* act : acts) {
            const double d = std::fabs(act->center_x() - cursor);
            if (d < best) best = d, nearest = act;
        }
        nearest->on_click_nearby(1.0);
    }
    for (Act* act : acts)
        act->on_input(0.3);
    wl.jolt(1.0);
    wr.jolt(1.0);
    for (Audience& aud : auds) {
        aud.on_click();
        aud.trigger_wave();
    }
}

void QuillMarch::_on_keystrokes(int count) {
    sound->play("tick");
    stats->on_keystroke(count);

    // Typing rhythm: steady gaps (deviation under 30 % of the mean) light the groove.
    if (_last_key_time > 0 && now - _last_key_time < 3.0) {
        _key_intervals.push_back(now - _last_key_time);
        if (_key_intervals.size() > 8)
            _key_intervals.erase(_key_intervals.begin(), _key_intervals.end() - 8);
        if (_key_intervals.size() >= 4) {
            double mean = 0;
            for (double g : _key_intervals)
                mean += g;
            mean /= static_cast<double>(_key_intervals.size());
            double var = 0;
            for (double g : _key_intervals)
                var += (g - mean) * (g - mean);
            const double dev = std::sqrt(var / static_cast<double>(_key_intervals.size()));
            if (mean > 0 && dev < 0.3 * mean) {
                _rhythm_score = 1.0;
                _rhythm_bpm_interval = mean;
            }
        }
    }
    _last_key_time = now;

    for (int i = 0; i < count; ++i)
        _combo_inputs.push_back(now);

    for (int i = 0; i < std::min(count, 2); ++i) {
        const double x = acts.empty() ? _circus_width * 0.5 : rng().choice(acts)->center_x();
        const double y = gy - rng().uniform(20, 60);
        particles.key_burst(x, y, 3);
        if (floaters.size() < _max_visible_floaters && _float_text_cooldown <= 0) {
            const std::string_view word = rng().choice(KEY_WORDS);
            floaters.emplace_back(x + rng().uniform(-15, 15), y - 5, std::string(word), "#FFFFAA",
                                  scaled_size(8));
            _float_text_cooldown = 0.15;
        }
    }
    ground_flash = std::max(ground_flash, 0.4 * std::min(count, 3));
    banner_glow = std::max(banner_glow, 0.3);
    wl.jolt(0.3 * count);
    wr.jolt(0.3 * count);
    for (Act* act : acts) {
        act->on_input(0.3 * count);
        bool counts_keys = false;
        for (int i = 0; i < count; ++i)
            counts_keys = act->on_keystroke();
        if (counts_keys) {
            const double* lift = act->lift();
            if (lift && *lift > 0.7) sound->play("drumroll");
        }
    }
}

void QuillMarch::_on_mouse_move(double speed) {
    stats->on_mouse_move(speed);
    if (speed > 15) {
        banner_glow = std::max(banner_glow, std::min(speed / 100, 0.5));
        wl.jolt(std::min(speed / 200, 0.5));
        wr.jolt(std::min(speed / 200, 0.5));
    }
}

void QuillMarch::_trigger_easter_egg(int egg_index) {
    const EasterEgg& egg = EASTER_EGGS[egg_index];
    floaters.emplace_back(_circus_width * 0.5, gy * 0.35, egg.text, "#44FF88", scaled_size(14));
    const std::string_view effect = egg.effect;
    if (effect == "confetti") {
        for (Act* act : acts)
            particles.confetti(act->center_x(), gy - 40, 10);
    } else if (effect == "jump_all") {
        for (Audience& aud : auds)
            for (auto& flea : aud.fleas)
                flea.jump = rng().uniform(12, 20);
    } else if (effect == "audience") {
        for (Audience& aud : auds) {
            aud.on_click();
            aud.show_signs("BRAVO!");
        }
    } else if (effect == "fire_burst") {
        for (Act* act : acts)
            if (act->name() == "firebreather")
                if (double* burst = act->burst()) *burst = 1.0;
    } else if (effect == "cannon") {
        for (Act* act : acts)
            if (act->name() == "cannon") act->force_fire();
        shockwaves.emplace_back(_circus_width * 0.5, gy * 0.4, "#FF6600", 200, 280);
    } else if (effect == "rainbow") {
        _rainbow_timer = 3.0;
    } else if (effect == "wave") {
        for (Act* act : acts)
            if (colony_entry(act->name())) _speech_bubbles[std::string(act->name())] = {"Hi!", 2.0};
    }
}

void QuillMarch::_trigger_grand_finale() {
    stats->on_combo();
    sound->play("applause");
    shockwaves.emplace_back(_circus_width / 2.0, gy * 0.4, THEME.gold, 300, 200);
    for (Act* act : acts)
        particles.click_burst(act->center_x(), gy - 40, 15);
    floaters.emplace_back(_circus_width / 2.0, gy * 0.4 - 20, "GRAND FINALE!", THEME.gold,
                          scaled_size(18));
    static constexpr std::string_view kCheers[] = {"BRAVO!", "WOW!", "ENCORE!"};
    for (Audience& aud : auds) {
        aud.on_click();
        aud.show_signs(std::string(rng().choice(kCheers)));
        for (auto& flea : aud.fleas)
            flea.jump = rng().uniform(14, 22);
    }
    wl.jolt(2.0);
    wr.jolt(2.0);
    energy->val = std::min(energy->val + 40.0, energy->max_v);
    ground_flash = 1.0;
    banner_glow = 1.0;
}

}  // namespace qm
