// The frame, back to front: items stack in creation order, so the order below is the order in
// which things cover each other. The frame layer is deleted and drawn anew each frame; the static
// big top is redrawn only when marked dirty, and before any frame item, so it lies beneath.
// Drawing changes no state of the show; the one step that does (the crowd cheering a building
// combo) is named as a step of its own at its place in the order.
#include "base/numeric.h"
#include "scenery/bigtop.h"
#include "show/hud.h"
#include "show/quillmarch.h"

namespace qm {

void QuillMarch::cheer_combo() {
    if (combo_.count() > 10) stage_.cheer_combo(rng_);
}

void QuillMarch::draw() {
    frame_stale_ = false;
    const FrameContext f = frame(0.0);
    const StripLayout& L = layout_;
    const auto& acts = stage_.on_stage();

    // 1-2. Clear the frame layer; rebuild the static layer when dirty.
    cv_.delete_layer(Layer::Frame);
    backdrop_.draw_if_dirty(cv_, palette_, L);

    // 3-4. Ground flash and the chains to the acts.
    effects_.draw_ground_flash(cv_, palette_, L);
    stage_.draw_chain_lines(cv_, palette_, L, e_);

    // 5-7. Night stars, seasonal particles and night tint: the sky decorations.
    sky_.draw_stars(cv_, e_);
    sky_.draw_seasonal(cv_, e_);
    sky_.draw_night_tint(cv_, L);

    // 8-9. Banner and rings.
    draw_banner(cv_, palette_, L.circus_width() / 2.0, round_half_even(24 * L.ui_scale()),
                "~ QUILLMARCH ~", effects_.banner_glow(), L.ui_scale());
    effects_.draw_rings(cv_, palette_);

    // 10. Acts, with their entrance bounce and the fleas' name labels; they spawn particles.
    stage_.draw_acts(cv_, f, effects_.particles, L);

    // 11. Rotation veil.
    stage_.draw_rotation_veil(cv_, L);

    // 12-14. Ringmaster, wind-up keys, audience groups.
    ambient_.draw_ringmaster(cv_, palette_, L);
    stage_.draw_windups(cv_, palette_);
    stage_.draw_audiences(cv_, palette_);

    // 15-16. Particles, then rising texts over them.
    effects_.draw_particles(cv_);
    effects_.draw_texts(cv_);

    // 17-20. The heads-up display around the gauge, and the update notice. A combo past ten
    // gets the crowd waving signs (groups already holding one keep it).
    draw_energy_gauge(cv_, palette_, L, e_, effects_.ground_flash());
    draw_combo_counter(cv_, palette_, L, combo_.count(), now_);
    cheer_combo();
    draw_rhythm_indicator(cv_, L, rhythm_.score(), rhythm_.beat_interval(), now_);
    if (update_available_) draw_update_notice(cv_, palette_, L, *update_available_, now_);

    // 21. Speech bubbles over the acts.
    ambient_.draw_speech_bubbles(cv_, acts);
    // 22-27. Surprise figures, progression rewards, idle overlays, idle scatter, time-of-day
    // props, rainbow.
    ambient_.draw_surprise(cv_, f, L, acts);
    progress_->draw_rewards(cv_, palette_, L);
    ambient_.draw_idle(cv_, f, L, acts);
    ambient_.draw_idle_scatter(cv_, palette_, L, acts);
    sky_.draw_time_of_day(cv_, L, now_);
    effects_.draw_rainbow(cv_, stage_, now_);

    // 28. Screenshot flash.
    effects_.draw_screenshot_flash(cv_, L);

    // 29. Tutorial hint.
    ambient_.draw_tutorial(cv_, palette_, L);
}

}  // namespace qm
