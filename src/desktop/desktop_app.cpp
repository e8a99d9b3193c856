#include "desktop/desktop_app.h"

#include <QApplication>
#include <QScreen>
#include <string>
#include <vector>

#include "desktop/audio_sink_player.h"
#include "settings/launch_options.h"
#include "show/constants.h"

namespace qm {

namespace {

SeeThrough choose_see_through() {
    if (platform::traits().system == "Windows")
        return SeeThrough::KeyColour;  // the key colour is made transparent there
    if (platform::compositing_active()) return SeeThrough::Translucent;
    return SeeThrough::ShapeMask;
}

}  // namespace

DesktopApp::DesktopApp()
    : store_(platform::data_directory()), arguments_(QCoreApplication::arguments()) {
    const LaunchOptions launch = LaunchOptions::from_environment();
    platform::enable_high_dpi_awareness();
    QApplication::setQuitOnLastWindowClosed(false);

    probes_ = platform::make_probes();
    if (probes_->event_fd() >= 0) {
        input_watch_ =
            std::make_unique<QSocketNotifier>(probes_->event_fd(), QSocketNotifier::Read);
        connect(input_watch_.get(), &QSocketNotifier::activated, this, [this] {
            // Once per frame is enough: everything that waits is read at once (the input and,
            // on X11, the stacking guard's events share the connection).
            input_watch_->setEnabled(false);
            probes_->events_ready();
        });
    }
    // Opens nothing yet: the sound server is reached at the first sound, off the event thread.
    player_ = make_sound_player();

    window_ = std::make_unique<StripWindow>(choose_see_through());
    const double scale = resolve_ui_scale(
        launch, store_.read(), [this] { return platform::display_scale(window_.get()); });
    // Fonts: points become pixels at no less than the UI scale.
    const double display_ppp =
        window_->screen() ? window_->screen()->logicalDotsPerInchY() / 72.0 : 96.0 / 72.0;
    window_->renderer().set_px_per_point(std::max(display_ppp, scale));
    const PlatformTraits traits = platform::traits();
    if (traits.system == "Darwin") window_->setWindowOpacity(0.75);
    if (traits.system == "Windows") window_->setWindowOpacity(0.97);

    show_ = std::make_unique<QuillMarch>(
        ShowEnvironment{*probes_, clock_, *this, store_, scale, player_.get(), traits, launch});
    window_->show();
    stacking_ = platform::keep_on_top(window_.get());
    // Windows resets the extended styles while it shows the window: once it settled.
    QTimer::singleShot(100, this, [this] { make_click_through(); });

    frame_timer_.setSingleShot(true);
    frame_timer_.setTimerType(Qt::PreciseTimer);
    connect(&frame_timer_, &QTimer::timeout, this, [this] { frame(); });
    quit_timer_.setSingleShot(true);
    connect(&quit_timer_, &QTimer::timeout, this, [this] { check_quit(); });
    quit_timer_.start(200);
    frame_timer_.start(FRAME_MS);

    // The session can end under the program (the X server goes away): keep what a quit keeps.
    display_watch_ = platform::on_display_lost([this] { show_->save_session(); });
}

DesktopApp::~DesktopApp() = default;

std::vector<Screen> DesktopApp::screens() {
    return platform::screens();
}

void DesktopApp::place_strip(int x, int y, int width, int height) {
    window_->setGeometry(x, y, width, height);
}

void DesktopApp::set_strip_visible(bool visible) {
    window_->setVisible(visible);
}

// The settings window arrives with the settings issue; until then the entries do nothing visible.
void DesktopApp::open_settings_window() {}

void DesktopApp::close_settings_window() {}

// One frame, then the next one 33 ms after this one ends, so frames never overlap.
void DesktopApp::frame() {
    if (closed_) return;
    show_->tick();
    if (closed_) return;
    watch_input_events();
    window_->present(show_->canvas());
    frame_timer_.start(FRAME_MS);
}

void DesktopApp::check_quit() {
    if (closed_) return;
    if (show_->check_quit()) return;
    watch_input_events();
    quit_timer_.start(200);
}

// Every click falls through the strip (Windows needs more than Qt's window flags for that).
void DesktopApp::make_click_through() {
    if (!closed_) platform::make_click_through(window_.get());
}

void DesktopApp::watch_input_events() {
    if (input_watch_) input_watch_->setEnabled(true);
}

void DesktopApp::close_windows() {
    if (closed_) return;
    closed_ = true;
    frame_timer_.stop();
    quit_timer_.stop();
    stacking_.reset();
    input_watch_.reset();
    window_->close();
    QCoreApplication::quit();
}

int DesktopApp::run() {
    const int rc = QApplication::exec();
    if (restart_) restart_program();
    return rc;
}

// The same executable with the same arguments, replacing this process; no shell is involved.
void DesktopApp::restart_program() {
    std::vector<std::string> arguments;
    for (const QString& a : arguments_)
        arguments.push_back(a.toStdString());
    platform::replace_process(QCoreApplication::applicationFilePath().toStdString(), arguments);
    // A failed restart simply ends the process.
}

}  // namespace qm
