#pragma once

#include <string>
#include <string_view>

#include "base/screen.h"
#include "settings/settings.h"

namespace qm {

// The strip's height in pixels at the scale 1.0.
inline constexpr int BASE_STRIP_HEIGHT = 150;

// Where the strip stands and how big it is. Positions are pixels relative to the top-left corner
// of the screen the strip is on, y downward; screen_x() and screen_y() give the desktop position.
// The scale, and the heights that follow from it, are fixed for the run.
class StripLayout {
  public:
    StripLayout(double ui_scale, int base_taskbar_height);

    // The first placement on a screen: the stored edge, width (0 or less: the whole screen, else
    // at least 800 and at most the screen) and left edge (default centred, kept on the screen).
    void place(const Settings& stored, const Rect& screen);
    // After the screen changed: a strip that filled the old screen fills the new one, any strip
    // is kept within 800 .. the screen's width and centred, at its edge.
    void reposition_overlay(const Rect& screen);
    // Moves the strip; the edge stays as it is until the next snap.
    void move_all_to(int x, int y);
    // "top" puts the strip at y 0, anything else just above the taskbar allowance.
    void snap_to_edge(std::string_view edge);
    // A new width with the strip centred on its screen.
    void resize_centred(int width);
    // Another screen (or the same one resized): the strip keeps its edge there.
    void set_screen(const Rect& screen);

    double ui_scale() const { return ui_scale_; }
    int taskbar_height() const { return taskbar_height_; }
    int strip_height() const { return strip_height_; }
    int gy() const { return gy_; }  // the ground line on the canvas
    int sw() const { return screen_.width; }
    int sh() const { return screen_.height; }
    const Rect& screen() const { return screen_; }
    const std::string& edge() const { return edge_; }
    bool at_top() const { return edge_ == "top"; }
    int circus_width() const { return circus_width_; }
    int x_offset() const { return x_offset_; }
    int y_pos() const { return y_pos_; }
    int screen_x() const { return screen_.x + x_offset_; }
    int screen_y() const { return screen_.y + y_pos_; }
    // What is stored for the width: 0 when the strip spans the screen, so the next start is full
    // width again at any resolution.
    int stored_circus_width() const { return circus_width_ < sw() ? circus_width_ : 0; }
    // The y of the edge rule for the current edge and screen.
    int edge_y() const;

  private:
    double ui_scale_;
    int taskbar_height_, strip_height_, gy_;
    Rect screen_;
    std::string edge_ = "bottom";
    int circus_width_ = 0, x_offset_ = 0, y_pos_ = 0;
};

}  // namespace qm
