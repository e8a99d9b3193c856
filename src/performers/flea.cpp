/*
 * Provides drawing helpers shared by the performers: a flea figure, a speech bubble and a ground
 * shadow. None keeps state; each call issues canvas items on the given layer. `draw_flea` builds
 * the figure in paint order from body, head, antennae, eye, cheek, legs and the optional hat, all
 * placed from one centre and scale. The bubble's width comes from a count of UTF-8 characters, not
 * from measured text.
 */
#include "performers/flea.h"

#include <algorithm>
#include <cmath>

#include "scenery/theme.h"

namespace qm {

namespace {
constexpr double kDeg = 3.14159265358979323846 / 180.0;

// Counts every byte that is not a 10xxxxxx continuation byte, which gives the number of code
// points: a two-byte letter counts once.
std::size_t utf8_length(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

void draw_flea(Canvas& cv, const Palette& palette, double x, double y, double face, double phase,
               double sc, bool hat, Layer layer) {
    const double s = sc, f = face;
    // The head sits 5s toward the facing side and 4s up. The antenna root sits on top of the head,
    // the eye slightly forward of the head centre, and the cheek further forward.
    const double hx = x + 5 * s * f, hy = y - 4 * s, hr = 4.5 * s;
    const double ax = hx + 2 * s * f, ay = hy - 4.5 * s;
    const double ex = hx + 1.5 * s * f, ey = hy - 0.5 * s;
    const double bx = hx + 3.5 * s * f;

    // The 12s × 10s body is drawn first, so the head overlaps it.
    cv.create_oval(x - 6 * s, y - 5 * s, x + 6 * s, y + 5 * s,
                   {.fill = palette.flea, .outline = "#1a0f0a", .width = 1, .layer = layer});
    cv.create_oval(hx - hr, hy - hr, hx + hr, hy + hr,
                   {.fill = palette.flea_lt, .outline = palette.flea, .width = 1, .layer = layer});
    for (double offset : {-25.0, 25.0}) {
        // Facing right, the antennae point at -95° and -45°; their 2 px tip dots do not scale.
        const double th = (-70.0 + offset * f) * kDeg;
        const double tx = ax + 6 * s * std::cos(th), ty = ay + 6 * s * std::sin(th);
        cv.create_line({ax, ay, tx, ty}, {.fill = palette.flea, .width = 1, .layer = layer});
        cv.create_oval(tx - 1, ty - 1, tx + 1, ty + 1,
                       {.fill = palette.flea, .outline = "", .layer = layer});
    }
    cv.create_oval(ex - 2 * s, ey - 2 * s, ex + 2 * s, ey + 2 * s,
                   {.fill = palette.eye_w, .outline = "", .layer = layer});
    // The pupil's shift toward the face is a fixed 0.4 px, independent of scale.
    const double px = ex + 0.4 * f, py = ey + 0.3;
    cv.create_oval(px - 1.2 * s, py - 1.2 * s, px + 1.2 * s, py + 1.2 * s,
                   {.fill = palette.pupil, .outline = "", .layer = layer});
    cv.create_oval(ex - 0.7 * s, ey - 1.3 * s, ex + 0.7 * s, ey - 0.2 * s,
                   {.fill = "#FFFFFF", .outline = "", .layer = layer});
    cv.create_oval(bx - 1.5 * s, hy + 0.5 * s, bx + 1.5 * s, hy + 2.2 * s,
                   {.fill = palette.blush, .outline = "", .layer = layer});

    // Truncated scale with a floor of 1: sc 0.9 gives width 1 and sc 2.5 gives 2.
    const double leg_width = std::max(1.0, std::trunc(s));
    for (int k = 0; k < 3; ++k) {
        // Three hips 4s apart along the body's underside, each a third of a cycle behind the next.
        const double hipx = x + (k - 1) * 4 * s, hipy = y + 5 * s - 1;
        const double p = phase + 0.33 * k;
        for (double sigma : {1.0, -1.0}) {
            // `sigma` mirrors each pair about straight down (90°); the thigh swings 30 ± 12° and
            // the shin 15 ± 10°, once per unit of phase.
            const double a1 = (90.0 + sigma * (30.0 + 12.0 * std::sin(6.283 * p + sigma))) * kDeg;
            const double kx = hipx + 4 * s * std::cos(a1), ky = hipy + 4 * s * std::sin(a1);
            const double a2 =
                (90.0 + sigma * (15.0 + 10.0 * std::sin(6.283 * p + sigma + 1))) * kDeg;
            const double fx = kx + 3 * s * std::cos(a2), fy = ky + 3 * s * std::sin(a2);
            cv.create_line({hipx, hipy, kx, ky, fx, fy},
                           {.fill = palette.flea, .width = leg_width, .layer = layer});
        }
    }

    if (hat) {
        const double top = hy - 4.5 * s;
        // Crown, brim and then band, so the red band lies over the crown.
        cv.create_rectangle(hx - 3 * s, top - 7 * s, hx + 3 * s, top + 0.5 * s,
                            {.fill = "#1a1a2e", .outline = "#333", .width = 1, .layer = layer});
        cv.create_rectangle(hx - 5 * s, top - 0.5 * s, hx + 5 * s, top + 1.5 * s,
                            {.fill = "#1a1a2e", .outline = "#333", .width = 1, .layer = layer});
        cv.create_rectangle(hx - 3 * s, top - 2.5 * s, hx + 3 * s, top - 0.5 * s,
                            {.fill = palette.tent_red, .outline = "", .layer = layer});
    }
}

double speech_bubble_width(std::string_view text) {
    // Five px per character plus 8 px of padding: a three-character text gives 23 px.
    return 5.0 * static_cast<double>(utf8_length(text)) + 8.0;
}

void draw_speech_bubble(Canvas& cv, double x, double y, std::string_view text, Layer layer) {
    const double tw = speech_bubble_width(text);
    // The box is 12 px high and starts 18 px above y, so the pointer's tip at by + 16 ends 2 px
    // above y.
    const double bx = x - tw / 2, by = y - 18;
    cv.create_rectangle(bx, by, bx + tw, by + 12,
                        {.fill = "#FFFFF0", .outline = "#AAAAAA", .width = 1, .layer = layer});
    cv.create_polygon({x - 3, by + 12, x + 3, by + 12, x, by + 16},
                      {.fill = "#FFFFF0", .outline = "", .layer = layer});
    cv.create_text(x, by + 6, text,
                   {.fill = "#333333", .font = Font{"", 6, false}, .layer = layer});
}

void draw_ground_shadow(Canvas& cv, double sx, double ground_y, double h, Layer layer) {
    // A stippled ellipse 2h wide and 3 px tall straddling the ground line.
    cv.create_oval(sx - h, ground_y - 1, sx + h, ground_y + 2,
                   {.fill = "#1A0A04", .outline = "", .stipple = Stipple::Gray25, .layer = layer});
}

}  // namespace qm
