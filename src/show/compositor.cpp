// The frame, back to front: items stack in creation order, so the order below is the order in
// which things cover each other. The frame layer is deleted and drawn anew each frame; the static
// big top is redrawn only when marked dirty, and before any frame item, so it lies beneath.
#include "base/numeric.h"
#include "scenery/bigtop.h"
#include "show/quillmarch.h"

namespace qm {

void QuillMarch::_draw() {
    // 1-2. Clear the frame layer; rebuild the static layer when dirty.
    cv.delete_layer(Layer::Frame);
    if (_static_dirty) {
        _draw_static();
        _static_dirty = false;
    }

    // 3-4. Ground flash and the chains to the acts.
    _draw_ground_flash();
    _draw_chain_lines();

    // 5-7. Night stars, seasonal particles and night tint: the sky decorations.
    _draw_stars();
    _draw_seasonal();
    _draw_night_tint();

    // 8-9. Banner and rings.
    draw_banner(cv, _circus_width / 2.0, round_half_even(24 * ui_scale), "~ QUILLMARCH ~",
                banner_glow, ui_scale);
    for (const Shockwave& ring : shockwaves)
        ring.draw(cv);

    // 10. Acts, with their entrance bounce and the fleas' name labels.
    _draw_acts();

    // 11. Rotation veil.
    _draw_rotation_veil();

    // 12-14. Ringmaster, wind-up keys, audience groups.
    _draw_ringmaster();
    wl.draw(cv);
    wr.draw(cv);
    for (const Audience& group : auds)
        group.draw(cv);

    // 15-16. Particles, then rising texts over them.
    particles.draw(cv);
    for (const FloatingText& text : floaters)
        text.draw(cv);

    // 17-20. The heads-up display around the gauge, and the update notice.
    _draw_energy_gauge();
    _draw_combo_counter();
    _draw_rhythm_indicator();
    _draw_update_notice();

    // 21. Speech bubbles over the acts, shown by speech_bubble_visibility.
    _draw_speech_bubbles();
    // 22-27. Surprise figures, progression rewards, idle overlays, idle scatter, time-of-day
    // item, rainbow.
    _draw_surprise();
    _draw_rewards();
    _draw_idle();
    _draw_idle_scatter();
    _draw_time_of_day();
    _draw_rainbow();

    // 28. Screenshot flash.
    _draw_screenshot_flash();

    // 29. Tutorial hint.
    _draw_tutorial();
}

}  // namespace qm
