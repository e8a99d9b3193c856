#include "input/energy.h"

#include <algorithm>
#include <cmath>

namespace qm {

const int Energy::kPolledKeys[40] = {65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78,
                                     79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 48, 49,
                                     50, 51, 52, 53, 54, 55, 56, 57, 32, 13, 8,  9};

Energy::Energy(InputProbes& probes) : probes_(probes) {
    auto [x, y] = probes_.get_cursor_pos();
    prev_mx = x;
    prev_my = y;
}

void Energy::count_polled_keys() {
    std::set<int> now;
    for (int code : kPolledKeys)
        if (probes_.is_key_down(code)) now.insert(code);
    for (int code : now) {
        if (prev_keys.count(code)) continue;
        ++new_keys;
        if (code >= vk::key_A && code <= vk::key_Z)
            new_key_chars += static_cast<char>('a' + (code - vk::key_A));
    }
    prev_keys = std::move(now);
}

// Every press counts, also one that began and ended between two frames; a held or
// auto-repeating key was already reduced to one press by the probe.
void Energy::count_logged_keys(const PressLog& log) {
    for (int code : kPolledKeys) {
        int n = log.keys[static_cast<std::size_t>(code)];
        new_keys += n;
        if (code >= vk::key_A && code <= vk::key_Z)
            new_key_chars.append(static_cast<std::size_t>(n),
                                 static_cast<char>('a' + (code - vk::key_A)));
    }
}

void Energy::poll(double dt) {
    new_keys = 0;
    clicked = false;
    new_key_chars.clear();

    auto [mx, my] = probes_.get_cursor_pos();
    double dx = mx - prev_mx, dy = my - prev_my;
    mouse_speed = std::sqrt(dx * dx + dy * dy);
    mouse_x = prev_mx = mx;
    mouse_y = prev_my = my;
    if (mouse_speed > 5.0) val += mouse_speed * 0.15 * dt * 30.0;

    log_ = PressLog{};
    const bool logged = probes_.take_presses(log_);
    if (logged) {
        count_logged_keys(log_);
    } else {
        count_polled_keys();
    }
    val += 5.0 * new_keys;

    bool lmb = probes_.is_key_down(vk::LBUTTON);
    bool rmb = probes_.is_key_down(vk::RBUTTON);
    bool left_went_down = logged ? log_.left > 0 : (lmb && !prev_lmb);
    bool right_went_down = logged ? log_.right > 0 : (rmb && !prev_rmb);
    if (left_went_down) {
        val += 15.0;
        clicked = true;
    }
    if (right_went_down) {
        val += 15.0;
        clicked = true;
    }
    prev_lmb = lmb;
    prev_rmb = rmb;

    val = std::clamp(val - decay * dt, 0.0, max_v);
    smooth += (val - smooth) * std::min(1.0, dt * 5.0);
}

void Energy::drive_toward(double level, double dt) {
    val = level * max_v;
    smooth += (val - smooth) * std::min(1.0, dt * 4.5);
}

void Energy::boost(double amount) {
    val = std::min(val + amount, max_v);
}

}  // namespace qm
