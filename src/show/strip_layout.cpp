#include "show/strip_layout.h"

#include <algorithm>

#include "base/numeric.h"

namespace qm {

namespace {
constexpr int kMinWidth = 800;

// (a - b) / 2 rounded down, also when negative.
int half_floor(long long diff) {
    long long h = diff / 2;
    if (diff < 0 && diff % 2 != 0) h -= 1;
    return static_cast<int>(h);
}
}  // namespace

StripLayout::StripLayout(double ui_scale, int base_taskbar_height)
    : ui_scale_(ui_scale),
      taskbar_height_(round_int(base_taskbar_height * ui_scale)),
      strip_height_(round_int(BASE_STRIP_HEIGHT * ui_scale)),
      gy_(strip_height_ - round_int(15.0 * ui_scale)) {}

int StripLayout::edge_y() const {
    return at_top() ? 0 : sh() - taskbar_height_ - strip_height_;
}

void StripLayout::place(const Settings& stored, const Rect& screen) {
    screen_ = screen;
    edge_ = *stored.edge;
    const long long width = *stored.circus_width;
    circus_width_ =
        width <= 0
            ? sw()
            : static_cast<int>(std::max<long long>(kMinWidth, std::min<long long>(width, sw())));
    const long long x =
        stored.pos_x->value_or(half_floor(static_cast<long long>(sw()) - circus_width_));
    x_offset_ = static_cast<int>(std::max<long long>(
        0, std::min<long long>(x, static_cast<long long>(sw()) - circus_width_)));
    y_pos_ = edge_y();
}

void StripLayout::reposition_overlay(const Rect& screen) {
    const int previous_width = sw();
    screen_ = screen;
    if (circus_width_ >= previous_width) circus_width_ = sw();
    circus_width_ = std::max(kMinWidth, std::min(circus_width_, sw()));
    x_offset_ = std::max(0, half_floor(static_cast<long long>(sw()) - circus_width_));
    y_pos_ = edge_y();
}

void StripLayout::move_all_to(int x, int y) {
    x_offset_ = x;
    y_pos_ = y;
}

void StripLayout::snap_to_edge(std::string_view edge) {
    edge_ = std::string(edge);
    y_pos_ = edge_y();
}

void StripLayout::set_screen(const Rect& screen) {
    screen_ = screen;
    y_pos_ = edge_y();
}

void StripLayout::resize_centred(int width) {
    circus_width_ = width;
    x_offset_ = half_floor(static_cast<long long>(sw()) - circus_width_);
}

}  // namespace qm
