#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "base/rng.h"
#include "input/probes.h"
#include "scenery/frame_context.h"
#include "scenery/particles.h"
#include "scenery/theme.h"
#include "show/host.h"
#include "show/strip_layout.h"

namespace qm::test {

// Input that a test sets by hand.
class FakeProbes : public InputProbes {
  public:
    std::pair<int, int> get_cursor_pos() override { return cursor; }
    bool is_key_down(int code) override { return down.count(code) > 0; }
    bool take_presses(PressLog& out) override {
        if (!logging) return false;
        out = log;
        log = PressLog{};
        return true;
    }

    std::pair<int, int> cursor{0, 0};
    std::set<int> down;
    bool logging = false;
    PressLog log;
};

class FakeClock : public Clock {
  public:
    double now() override { return t; }
    LocalDateTime local() override { return date; }
    LocalDateTime utc() override { return utc_date; }
    double t = 1000.0;
    LocalDateTime date{2026, 12, 16, 14, 30, 15};
    LocalDateTime utc_date{2026, 12, 16, 13, 30, 15};
};

class FakeHost : public Host {
  public:
    std::vector<Screen> screens() override {
        if (!screen_list.empty()) return screen_list;
        const Rect whole{0, 0, screen.first, screen.second};
        return {Screen{whole, whole, true}};
    }
    void apply_geometry(const StripLayout& l) override {
        placed = {l.screen_x(), l.screen_y(), l.circus_width(), l.strip_height()};
        ++placements;
    }
    void show_magnifier(int x, int y, const Canvas& lens) override {
        lens_at = {x, y};
        lens_items = lens.size();
        ++lens_shows;
    }
    void hide_magnifier() override { ++lens_hides; }
    std::vector<std::uint32_t> capture_screen(int x, int y, int w, int h) override {
        captured_at = {x, y, w, h};
        return capture;
    }
    void print_line(std::string_view line) override { lines.emplace_back(line); }
    bool autostart_enabled() override { return autostart; }
    void set_autostart(bool enabled) override {
        autostart = enabled;
        ++autostart_sets;
    }
    void set_strip_visible(bool v) override { visible = v; }
    void open_settings_window() override { ++settings_opened; }
    void close_settings_window() override { ++settings_closed; }
    void close_windows() override { ++closed; }
    void request_restart() override { ++restarts; }

    std::pair<int, int> screen{1920, 1080};
    std::vector<Screen> screen_list;  // when set, these instead of the one screen above
    bool autostart = false;
    int autostart_sets = 0;
    std::vector<int> placed;
    bool visible = true;
    int placements = 0, closed = 0, restarts = 0, settings_opened = 0, settings_closed = 0;
    std::vector<int> lens_at, captured_at;
    std::size_t lens_items = 0;
    int lens_shows = 0, lens_hides = 0;
    std::vector<std::uint32_t> capture;  // what the screen shows under the lens
    std::vector<std::string> lines;      // standard output
};

// What a performer or effect needs for a frame, owned by a test: a seeded generator, the classic
// palette, a particle system, and the frame's clock, step and energy.
struct StageBench {
    Rng rng{11};
    Palette palette = theme_palette("classic");
    Particles particles{rng, palette};
    double now = 10.0;
    FrameContext frame(double dt = 1.0 / 30.0, double e = 0.0) {
        return {rng, palette, now, dt, e};
    }
};

// Points HOME (and APPDATA) at a fresh folder for the life of a test, and back afterwards.
class TempHome {
  public:
    TempHome();
    ~TempHome();
    std::filesystem::path path;
    std::filesystem::path data_dir() const;
    std::filesystem::path settings() const { return data_dir() / "settings.json"; }
    void write_settings(const std::string& text) const;
    std::string read_settings() const;
    std::filesystem::path stats() const { return data_dir() / "stats.json"; }
    void write_stats(const std::string& text) const;
    std::string read_stats() const;

  private:
    std::string old_home_, old_appdata_;
    bool had_home_ = false, had_appdata_ = false;
};

// Sets an environment variable for the life of a test.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();

  private:
    std::string name_, old_;
    bool had_ = false;
};

}  // namespace qm::test
