#pragma once

#include <string>

#include "canvas/canvas.h"

namespace qm {

struct PostScriptOptions {
    // Pixels per typographic point used for text, the same factor the screen renderer uses.
    double px_per_point = 96.0 / 72.0;
    // Paint the canvas background (when it has one) behind the items.
    bool with_background = true;
};

// A standalone colour PostScript page (EPS-compatible) of the canvas's visible area: one
// PostScript unit per canvas pixel, y flipped so the page looks like the screen.
std::string write_postscript(const Canvas& cv, const PostScriptOptions& opt = {});

}  // namespace qm
