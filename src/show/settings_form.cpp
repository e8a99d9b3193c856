#include "show/settings_form.h"

#include <algorithm>

namespace qm {

std::pair<int, int> settings_window_position(const StripLayout& layout, int pw, int ph) {
    const Rect& screen = layout.screen();
    // The lower limit is applied last, so a window taller or wider than the screen keeps 12.
    int x = layout.x_offset() + layout.circus_width() - pw;
    x = std::max(12, std::min(x, screen.width - pw - 12));
    int y = layout.at_top() ? layout.y_pos() + layout.strip_height() + 8 : layout.y_pos() - ph - 8;
    y = std::max(12, std::min(y, screen.height - ph - 12));
    return {screen.x + x, screen.y + y};
}

}  // namespace qm
