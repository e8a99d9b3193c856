#pragma once

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QTimer>
#include <array>
#include <memory>

#include "base/clock.h"
#include "desktop/control_window.h"
#include "desktop/lens_window.h"
#include "desktop/settings_window_slot.h"
#include "desktop/single_instance.h"
#include "desktop/strip_window.h"
#include "desktop/update_check_process.h"
#include "input/probes.h"
#include "platform/platform.h"
#include "settings/settings_store.h"
#include "show/host.h"
#include "show/quillmarch.h"
#include "sound/player.h"

namespace qm {

// The desktop shell: owns the strip window and the timers, implements what the show asks of the
// desktop, and paints each composed frame.
class DesktopApp : public QObject, public Host {
  public:
    // `arguments`: the command line as started (argv), passed on unchanged by a restart.
    // `instance`: this process's claim on the data directory, given up before a restart; a
    // later start's request to show the circus arrives through it.
    explicit DesktopApp(QStringList arguments = {}, SingleInstance* instance = nullptr);
    ~DesktopApp() override;

    // Runs the event loop; restarts the program afterwards when the show asked for it.
    int run();

    QuillMarch& show() { return *show_; }
    StripWindow& window() { return *window_; }

    // Host
    std::vector<Screen> screens() override;
    void apply_geometry(const StripLayout& layout) override;
    void set_strip_visible(bool visible) override;
    void open_settings_window() override;
    void close_settings_window() override;
    void show_magnifier(int x, int y, const Canvas& lens) override;
    void hide_magnifier() override;
    std::vector<std::uint32_t> capture_screen(int x, int y, int width, int height) override;
    void print_line(std::string_view line) override;
    std::filesystem::path desktop_folder() override;
    bool write_screenshot(const Canvas& cv, const std::filesystem::path& ps,
                          const std::filesystem::path& png) override;
    bool autostart_enabled() override;
    void set_autostart(bool enabled) override;
    void close_windows() override;
    void request_restart() override { restart_ = true; }

    ControlWindow& control(Control c) { return *controls_[static_cast<std::size_t>(c)]; }
    QSystemTrayIcon* tray() { return tray_.get(); }
    LensWindow* lens() { return lens_.get(); }

  private:
    void frame();
    void check_quit();
    void check_for_updates();
    void restart_program();
    void watch_input_events();
    void make_click_through();
    void create_controls();
    void bind_control(ControlWindow& w);
    void create_tray();
    void show_control_menu(QPoint at);
    void show_tray_menu();
    void show_itself();

    std::unique_ptr<QSocketNotifier> input_watch_;
    std::unique_ptr<InputProbes> probes_;
    std::unique_ptr<SoundPlayer> player_;  // declared before show_, so it outlives the show
    SettingsStore store_;
    platform::SystemClock clock_;
    std::unique_ptr<StripWindow> window_;
    std::unique_ptr<platform::StackingGuard> stacking_;
    std::unique_ptr<QuillMarch> show_;
    double px_per_point_ = 96.0 / 72.0;
    std::array<std::unique_ptr<ControlWindow>, 5> controls_;
    std::unique_ptr<QSystemTrayIcon> tray_;
    QTimer tray_watch_;  // picks up a tray host that appears after the start
    std::unique_ptr<LensWindow> lens_;
    SettingsWindowSlot settings_window_;
    std::unique_ptr<platform::ScreenWatch> screen_watch_;
    std::unique_ptr<platform::QuitRequests> quit_requests_;
    std::unique_ptr<platform::ActiveWindowWatch> active_window_watch_;
    SingleInstance* instance_ = nullptr;
    QTimer frame_timer_;
    QTimer quit_timer_;
    std::unique_ptr<UpdateCheckProcess> update_check_;
    bool closed_ = false;
    bool restart_ = false;
    QStringList arguments_;
    // Declared last, so that it is disarmed before anything it saves from goes away.
    std::unique_ptr<platform::DisplayLossWatch> display_watch_;
};

}  // namespace qm
