/*
 * Pure functions that turn a canvas font and anchor into pixel sizes, family choices and a label's
 * box, so the screen and PostScript renderers agree. place_text builds on anchor_fractions and the
 * fixed ascent and descent ratios.
 */
#include "canvas/text_layout.h"

#include <algorithm>
#include <cmath>

namespace qm {

AnchorFractions anchor_fractions(Anchor a) {
    switch (a) {
        case Anchor::NW:
            return {0.0, 0.0};
        case Anchor::N:
            return {0.5, 0.0};
        case Anchor::NE:
            return {1.0, 0.0};
        case Anchor::W:
            return {0.0, 0.5};
        case Anchor::Center:
            return {0.5, 0.5};
        case Anchor::E:
            return {1.0, 0.5};
        case Anchor::SW:
            return {0.0, 1.0};
        case Anchor::S:
            return {0.5, 1.0};
        case Anchor::SE:
            return {1.0, 1.0};
    }
    // Reached only for a value outside the nine listed, which is then centred.
    return {0.5, 0.5};
}

double font_pixels(const Font& f, double px_per_point) {
    // For example, 12 points at 96/72 gives 16 pixels, and -14 gives 14.
    return f.size >= 0 ? f.size * px_per_point : -static_cast<double>(f.size);
}

int font_pixel_size(const Font& f, double px_per_point) {
    // Rounded to whole pixels and never below 1, so a size of 0 asks for 1.
    return std::max(1, static_cast<int>(std::lround(font_pixels(f, px_per_point))));
}

bool is_monospace(const Font& f) {
    return f.family == "Consolas" || f.family == "Courier" || f.family == "Courier New" ||
           f.family == "DejaVu Sans Mono";
}

std::vector<std::string> font_families(const Font& f) {
    const std::string fallback = is_monospace(f) ? "DejaVu Sans Mono" : "DejaVu Sans";
    if (f.family.empty() || f.family == fallback) return {fallback};
    return {f.family, fallback};
}

std::string postscript_font_name(const Font& f) {
    std::string name = is_monospace(f) ? "DejaVuSansMono" : "DejaVuSans";
    if (f.bold) name += "-Bold";
    return name;
}

TextBox place_text(double x, double y, Anchor a, double pixels, double width) {
    const AnchorFractions at = anchor_fractions(a);
    const double ascent = kFontAscent * pixels, descent = kFontDescent * pixels;
    TextBox box;
    box.width = width;
    box.height = ascent + descent;
    // Worked: 20 px, anchor S, y 100 gives height 23.28, top 76.72 and baseline 95.28.
    box.left = x - at.x * width;
    box.top = y - at.y * box.height;
    box.baseline = box.top + ascent;
    return box;
}

}  // namespace qm
