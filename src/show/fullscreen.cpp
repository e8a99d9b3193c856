#include "show/fullscreen.h"

namespace qm {

bool covers_screen(const ActiveWindow& w, const Rect& screen) {
    if (!w.exists || screen.width <= 0 || screen.height <= 0) return false;
    const Rect& f = w.frame;
    if (w.fullscreen) {
        // Twice the centre, to stay in whole numbers.
        const long long cx = 2LL * f.x + f.width, cy = 2LL * f.y + f.height;
        return cx >= 2LL * screen.x && cx < 2LL * (screen.x + screen.width) &&
               cy >= 2LL * screen.y && cy < 2LL * (screen.y + screen.height);
    }
    return f.width > 0 && f.height > 0 && f.x <= screen.x && f.y <= screen.y &&
           static_cast<long long>(f.x) + f.width >=
               static_cast<long long>(screen.x) + screen.width &&
           static_cast<long long>(f.y) + f.height >=
               static_cast<long long>(screen.y) + screen.height;
}

}  // namespace qm
