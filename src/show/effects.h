#pragma once

#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "scenery/effects.h"
#include "scenery/frame_context.h"
#include "scenery/particles.h"
#include "show/stage.h"
#include "show/strip_layout.h"

namespace qm {

// The show's passing effects: particles, rings and rising texts, the flashes of the ground and
// the banner, the rainbow of the "magic" word and the screenshot's flash.
class Effects {
  public:
    Effects(Rng& rng, const Palette& palette) : particles(rng, palette) {}

    Particles particles;

    // --- adding ---
    void add_ring(double x, double y, std::string colour, double max_radius, double growth) {
        rings_.emplace_back(x, y, std::move(colour), max_radius, growth);
    }
    // Always added: announcements (words typed, milestones, finales, exports).
    void add_text(double x, double y, std::string text, std::string colour, double size) {
        texts_.emplace_back(x, y, std::move(text), std::move(colour), size);
    }
    // Reaction words give way while this many rising texts live.
    bool room_for_words() const { return texts_.size() < kMaxVisibleFloaters; }
    void flash_ground(double level) { ground_flash_ = level; }
    void flash_ground_at_least(double level);
    void glow_banner(double level) { banner_glow_ = level; }
    void glow_banner_at_least(double level);
    void start_rainbow(double seconds) { rainbow_timer_ = seconds; }
    void start_screenshot_flash(double seconds) { screenshot_flash_ = seconds; }
    // Keystroke words wait this long after each other.
    bool word_cooldown_over() const { return float_text_cooldown_ <= 0; }
    void start_word_cooldown(double seconds) { float_text_cooldown_ = seconds; }

    // --- frame steps ---
    void count_down(double dt);  // rainbow, word cool-down, screenshot flash
    void decay();                // the flashes fade per frame
    // Particles, rings and texts move and die; a lively circus sparkles now and then.
    void update(const FrameContext& f, const StripLayout& layout);

    // --- drawing ---
    void draw_ground_flash(Canvas& cv, const Palette& palette, const StripLayout& layout) const;
    void draw_rings(Canvas& cv, const Palette& palette) const;
    void draw_particles(Canvas& cv) const { particles.draw(cv); }
    void draw_texts(Canvas& cv) const;
    // A coloured band over each act while the rainbow lasts.
    void draw_rainbow(Canvas& cv, const Stage& stage, double now) const;
    void draw_screenshot_flash(Canvas& cv, const StripLayout& layout) const;

    // --- state ---
    double ground_flash() const { return ground_flash_; }
    double banner_glow() const { return banner_glow_; }
    double rainbow_timer() const { return rainbow_timer_; }
    double screenshot_flash() const { return screenshot_flash_; }
    const std::vector<Shockwave>& rings() const { return rings_; }
    const std::vector<FloatingText>& texts() const { return texts_; }

    static constexpr std::size_t kMaxVisibleFloaters = 4;

  private:
    std::vector<Shockwave> rings_;
    std::vector<FloatingText> texts_;
    double ground_flash_ = 0.0;
    double banner_glow_ = 0.0;
    double rainbow_timer_ = 0.0;
    double float_text_cooldown_ = 0.0;
    double screenshot_flash_ = 0.0;
};

}  // namespace qm
