// What the show does when the user clicks, types, sweeps the mouse or types a word: explosions,
// bursts and rising words, jolts for the performers, counts for the statistics, and the combo
// inputs that can set off the grand finale.
#include <algorithm>
#include <string_view>

#include "show/colony.h"
#include "show/quillmarch.h"

namespace qm {

namespace {
constexpr std::string_view CLICK_WORDS[] = {"BANG!", "POP!", "BOOM!", "POW!", "SNAP!", "WHEE!"};
constexpr std::string_view KEY_WORDS[] = {"tap", "tik", "clk", "tak"};
}  // namespace

void QuillMarch::on_click() {
    sound_->play("cannon");
    progress_->count_click();

    // The burst lands at a random point between 20 % and 80 % of the strip's width, halfway down
    // to the ground line; for a 1000-pixel strip, bx lies between 200 and 800.
    const double bx = rng_.uniform(0.2, 0.8) * layout_.circus_width();
    const double by = layout_.gy() * 0.5;
    effects_.add_ring(bx, by, palette_.click_ring, 140, 250);
    effects_.particles.click_burst(bx, by, 18);

    const std::string_view word = rng_.choice(CLICK_WORDS);
    // Only the word waits for room among the effects; the ring, the burst, the flash and the glow
    // always appear.
    if (effects_.room_for_words()) {
        effects_.add_text(bx + rng_.uniform(-40, 40), by - 10, std::string(word), "#FFDD00",
                          scaled_size(14));
    }
    effects_.flash_ground(1.0);
    effects_.glow_banner(1.0);
    // A click counts as one combo input at the frame's time; keystrokes below pass their count
    // instead.
    combo_.record(now_);

    // The act nearest the cursor, measured on the strip.
    stage_.on_click(energy_.mouse_x - layout_.screen_x(), rng_);
}

void QuillMarch::on_keystrokes(int count) {
    sound_->play("tick");
    progress_->count_keystrokes(count);
    rhythm_.on_keys(now_);
    combo_.record(now_, count);

    const auto& acts = stage_.on_stage();
    // At most two bursts a frame, however many keys came in: a count of 5 gives 2, and a count of
    // 0 gives none.
    for (int i = 0; i < std::min(count, 2); ++i) {
        // With nobody on stage, the burst rises from the strip's centre; otherwise it rises over a
        // randomly drawn performer.
        const double x =
            acts.empty() ? layout_.circus_width() * 0.5 : rng_.choice(acts)->act->center_x();
        const double y = layout_.gy() - rng_.uniform(20, 60);
        effects_.particles.key_burst(x, y, 3);
        // Once a word is shown, the 0.15-second cooldown keeps fast typing from filling the strip
        // with words.
        if (effects_.room_for_words() && effects_.word_cooldown_over()) {
            const std::string_view word = rng_.choice(KEY_WORDS);
            effects_.add_text(x + rng_.uniform(-15, 15), y - 5, std::string(word), "#FFFFAA",
                              scaled_size(8));
            effects_.start_word_cooldown(0.15);
        }
    }
    // The flash grows by 0.4 per keystroke up to three (0.4, 0.8, then 1.2), and the at_least
    // calls never dim a brighter flash already running.
    effects_.flash_ground_at_least(0.4 * std::min(count, 3));
    effects_.glow_banner_at_least(0.3);
    // The stage answers with a number of drumrolls, and each one plays separately.
    for (int drums = stage_.on_keystrokes(count, rng_); drums > 0; --drums)
        sound_->play("drumroll");
}

void QuillMarch::on_mouse_move(double speed) {
    progress_->count_mouse_move(speed);
    // Speeds up to 15 only count toward the statistics. At a speed of 40, the glow is 0.4 and the
    // jolt 0.2; both cap at 0.5, from a speed of 50 and of 100 respectively.
    if (speed > 15) {
        effects_.glow_banner_at_least(std::min(speed / 100, 0.5));
        stage_.jolt_keys(std::min(speed / 200, 0.5));
    }
}

void QuillMarch::trigger_easter_egg(int egg_index) {
    // egg_index must be a valid index into EASTER_EGGS, because it is used without a check.
    const EasterEgg& egg = EASTER_EGGS[egg_index];
    const double cw = layout_.circus_width();
    const int gy = layout_.gy();
    effects_.add_text(cw * 0.5, gy * 0.35, egg.text, "#44FF88", scaled_size(14));
    // An effect name outside this chain still shows the egg's text and does nothing else.
    const std::string_view effect = egg.effect;
    if (effect == "confetti") {
        for (const Stage::Performer* p : stage_.on_stage())
            effects_.particles.confetti(p->act->center_x(), gy - 40, 10);
    } else if (effect == "jump_all") {
        stage_.audiences_jump(rng_, 12, 20);
    } else if (effect == "audience") {
        stage_.audiences_cheer(rng_, "BRAVO!");
    } else if (effect == "fire_burst") {
        stage_.burst_fire();
    } else if (effect == "cannon") {
        stage_.force_fire_cannon();
        effects_.add_ring(cw * 0.5, gy * 0.4, "#FF6600", 200, 280);
    } else if (effect == "rainbow") {
        effects_.start_rainbow(3.0);
    } else if (effect == "wave") {
        for (const Stage::Performer* p : stage_.on_stage())
            if (colony_entry(p->name)) ambient_.say(p->name, "Hi!", 2.0);
    }
}

void QuillMarch::trigger_grand_finale() {
    progress_->count_combo();
    sound_->play("applause");
    const double cw = layout_.circus_width();
    const int gy = layout_.gy();
    effects_.add_ring(cw / 2.0, gy * 0.4, palette_.gold, 300, 200);
    for (const Stage::Performer* p : stage_.on_stage())
        effects_.particles.click_burst(p->act->center_x(), gy - 40, 15);
    effects_.add_text(cw / 2.0, gy * 0.4 - 20, "GRAND FINALE!", palette_.gold, scaled_size(18));
    stage_.audiences_finale(rng_);
    // A jolt of 2.0, four times the most a mouse sweep can give, together with a boost of 40 to
    // the energy model.
    stage_.jolt_keys(2.0);
    energy_.boost(40.0);
    effects_.flash_ground(1.0);
    effects_.glow_banner(1.0);
}

}  // namespace qm
