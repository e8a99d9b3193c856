// The screenshot hotkey and the pictures of the strip it leaves on the user's desktop.
#include "show/screenshot.h"

#include <filesystem>
#include <system_error>

#include "show/quillmarch.h"

namespace qm {

std::string screenshot_file_name(const LocalDateTime& local, std::string_view extension) {
    return "quillmarch-" + local.stamp() + std::string(extension);
}

// Ctrl+Shift+G, in every frame while it is held and the last screenshot's flash has run out. The
// keys are only asked for once a G press was seen and for as long as G stays down, so a desktop
// where nobody presses G costs the probes no queries per frame.
void QuillMarch::check_screenshot_hotkey() {
    if (energy_.new_key_chars.find('g') != std::string::npos) screenshot_key_watch_ = true;
    if (!screenshot_key_watch_) return;
    if (!probes_.is_key_down(vk::key_G)) {
        screenshot_key_watch_ = false;
        return;
    }
    if (effects_.screenshot_flash() > 0) return;
    if (probes_.is_key_down(vk::CONTROL) && probes_.is_key_down(vk::SHIFT)) take_screenshot();
}

bool QuillMarch::take_screenshot() {
    bool saved = false;
    try {
        // A missing desktop folder is a failure: nothing is created in its place.
        const std::filesystem::path folder = host_.desktop_folder();
        std::error_code ec;
        if (!folder.empty() && std::filesystem::is_directory(folder, ec)) {
            const LocalDateTime t = clock_.local();
            if (frame_stale_) draw();
            saved = host_.write_screenshot(cv_, folder / screenshot_file_name(t, ".ps"),
                                           folder / screenshot_file_name(t, ".png"));
        }
    } catch (const std::exception&) {
        saved = false;
    }
    const double x = layout_.circus_width() * 0.5;
    const double y = layout_.gy() * 0.4;
    if (saved) {
        effects_.start_screenshot_flash(1.0);
        effects_.add_text(x, y, "Screenshot saved!", "#44FF88", scaled_size(12));
    } else {
        // No flash, but the hotkey rests for half a second.
        effects_.start_screenshot_flash(0.5);
        effects_.add_text(x, y, "Screenshot failed", "#FF4444", scaled_size(10));
    }
    return saved;
}

}  // namespace qm
