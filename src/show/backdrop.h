#pragma once

#include <string>

#include "canvas/canvas.h"
#include "scenery/theme.h"
#include "settings/settings.h"
#include "show/strip_layout.h"

namespace qm {

// The big top that does not move: background, ground, bunting and tent peaks, in the static
// layer. Rebuilt only when something marks it dirty, because it costs a few hundred items.
class Backdrop {
  public:
    // The background mode and colours, as stored or as typed into the settings window.
    void configure(const Settings& s);

    const std::string& mode() const { return mode_; }
    const std::string& colour() const { return colour_; }
    const std::string& gradient_top() const { return top_; }
    const std::string& gradient_bottom() const { return bottom_; }

    void mark_dirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Redraws the static layer when it is dirty.
    void draw_if_dirty(Canvas& cv, const Palette& palette, const StripLayout& layout);
    // Redraws the static layer.
    void draw_static(Canvas& cv, const Palette& palette, const StripLayout& layout) const;

  private:
    std::string mode_, colour_, top_, bottom_;
    bool dirty_ = true;
};

}  // namespace qm
