#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "base/clock.h"
#include "desktop/strip_window.h"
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
    DesktopApp();
    ~DesktopApp() override;

    // Runs the event loop; restarts the program afterwards when the show asked for it.
    int run();

    QuillMarch& show() { return *show_; }
    StripWindow& window() { return *window_; }

    // Host
    std::vector<Screen> screens() override;
    void place_strip(int x, int y, int width, int height) override;
    void set_strip_visible(bool visible) override;
    void open_settings_window() override;
    void close_settings_window() override;
    void close_windows() override;
    void request_restart() override { restart_ = true; }

  private:
    void frame();
    void check_quit();
    void restart_program();
    void watch_input_events();
    void make_click_through();

    std::unique_ptr<QSocketNotifier> input_watch_;
    std::unique_ptr<InputProbes> probes_;
    std::unique_ptr<SoundPlayer> player_;  // declared before show_, so it outlives the show
    SettingsStore store_;
    platform::SystemClock clock_;
    std::unique_ptr<StripWindow> window_;
    std::unique_ptr<platform::StackingGuard> stacking_;
    std::unique_ptr<QuillMarch> show_;
    QTimer frame_timer_;
    QTimer quit_timer_;
    bool closed_ = false;
    bool restart_ = false;
    QStringList arguments_;
    // Declared last, so that it is disarmed before anything it saves from goes away.
    std::unique_ptr<platform::DisplayLossWatch> display_watch_;
};

}  // namespace qm
