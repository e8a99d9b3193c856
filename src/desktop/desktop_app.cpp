#include "desktop/desktop_app.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScreen>
#include <QStandardPaths>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "desktop/app_icon.h"
#include "desktop/audio_sink_player.h"
#include "desktop/menus_qt.h"
#include "desktop/screenshot_writer.h"
#include "desktop/settings_look.h"
#include "settings/fonts.h"
#include "settings/launch_options.h"
#include "settings/store.h"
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

DesktopApp::DesktopApp(QStringList arguments, SingleInstance* instance)
    : store_(platform::data_directory()),
      instance_(instance),
      arguments_(arguments.isEmpty() ? QCoreApplication::arguments() : std::move(arguments)) {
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
    px_per_point_ = std::max(display_ppp, scale);
    window_->renderer().set_px_per_point(px_per_point_);
    const PlatformTraits traits = platform::traits();
    if (traits.system == "Darwin") window_->setWindowOpacity(0.75);
    if (traits.system == "Windows") window_->setWindowOpacity(0.97);

    PlatformTraits shown = traits;
    shown.toolkit_version = qVersion();
    stacking_ = platform::keep_on_top(window_.get());
    show_ = std::make_unique<QuillMarch>(
        ShowEnvironment{*probes_, clock_, *this, store_, scale, player_.get(), shown, launch});
    window_->show();
    create_controls();
    create_tray();
    // A screen added, removed or resized re-places the strip at once, not only at the next watch.
    screen_watch_ = platform::watch_screens([this] {
        if (!closed_) show_->reposition_overlay();
    });
    // Logging out, `kill` and Ctrl+C end the show as the close button does: statistics and
    // placement saved, once. The quit closes the windows, which ends the event loop.
    const auto quit = [this] {
        if (!closed_) show_->quit();
    };
    quit_requests_ = platform::watch_quit_requests(quit);
    // A film or a game in full screen hides the strip (when the user wants that).
    active_window_watch_ = platform::watch_active_window([this](const ActiveWindow& w) {
        if (!closed_) show_->active_window_changed(w);
    });
    connect(qApp, &QGuiApplication::commitDataRequest, this, quit);
    connect(qApp, &QCoreApplication::aboutToQuit, this, quit);
    if (instance_) instance_->on_show = [this] { show_itself(); };
    // Windows resets the extended styles while it shows the window: once it settled.
    QTimer::singleShot(100, this, [this] { make_click_through(); });

    frame_timer_.setSingleShot(true);
    frame_timer_.setTimerType(Qt::PreciseTimer);
    connect(&frame_timer_, &QTimer::timeout, this, [this] { frame(); });
    quit_timer_.setSingleShot(true);
    connect(&quit_timer_, &QTimer::timeout, this, [this] { check_quit(); });
    quit_timer_.start(200);
    // One look at the release feed per start, and none at all when the user said no.
    if (show_->check_for_updates_enabled())
        QTimer::singleShot(3000, this, [this] { check_for_updates(); });
    frame_timer_.start(FRAME_MS);

    // The session can end under the program (the X server goes away): keep what a quit keeps.
    display_watch_ = platform::on_display_lost([this] { show_->save_session(); });
}

DesktopApp::~DesktopApp() = default;

std::vector<Screen> DesktopApp::screens() {
    return platform::screens();
}

void DesktopApp::apply_geometry(const StripLayout& layout) {
    window_->setGeometry(layout.screen_x(), layout.screen_y(), layout.circus_width(),
                         layout.strip_height());
    for (const auto& control : controls_) {
        if (!control) continue;
        const Rect r = control_rect(control->control(), layout);
        control->setGeometry(r.x, r.y, r.width, r.height);
    }
}

void DesktopApp::set_strip_visible(bool visible) {
    window_->setVisible(visible);
    for (const auto& control : controls_)
        if (control) control->setVisible(visible);
}

// In the order close, settings, drag, resize, magnifier; the buttons' glyphs in the program's
// font at the UI scale, with the symbol fonts behind it for the star, the arrow and the lens.
void DesktopApp::create_controls() {
    const double s = show_->layout().ui_scale();
    for (Control c : CONTROLS) {
        const ControlLook& look = control_look(c);
        Font f = ui_font(look.font.empty() ? std::string_view("md") : look.font, s);
        QFont font = CanvasRenderer::make_font(f, px_per_point_);
        QStringList families = font.families();
        families << QStringLiteral("DejaVu Sans") << QStringLiteral("Symbola")
                 << QStringLiteral("Noto Color Emoji");
        font.setFamilies(families);
        auto w = std::make_unique<ControlWindow>(c, font);
        bind_control(*w);
        controls_[static_cast<std::size_t>(c)] = std::move(w);
    }
    apply_geometry(show_->layout());
    for (const auto& control : controls_) {
        control->show();
        stacking_->add_own_window(control.get());
    }
}

void DesktopApp::bind_control(ControlWindow& w) {
    const auto menu_asked = [](QMouseEvent* e) {
        return e->button() == Qt::RightButton ||
               (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier));
    };
    switch (w.control()) {
        case Control::Close:
        case Control::Settings: {
            const bool close = w.control() == Control::Close;
            w.on_press = [this, close, menu_asked](QMouseEvent* e) {
                // Ctrl + left click is the more specific binding: the menu, not the button.
                if (menu_asked(e)) {
                    show_control_menu(e->globalPosition().toPoint());
                } else if (e->button() == Qt::LeftButton) {
                    if (close) {
                        show_->quit();
                    } else {
                        show_->open_settings_panel();
                    }
                }
            };
            break;
        }
        case Control::Drag:
            w.on_press = [this](QMouseEvent* e) {
                if (e->button() != Qt::LeftButton) return;
                const QPoint p = e->globalPosition().toPoint();
                show_->begin_drag(p.x(), p.y());
            };
            w.on_move = [this](QMouseEvent* e) {
                if (!(e->buttons() & Qt::LeftButton)) return;
                const QPoint p = e->globalPosition().toPoint();
                show_->drag_to(p.x(), p.y());
            };
            w.on_release = [this](QMouseEvent* e) {
                if (e->button() == Qt::LeftButton) show_->end_drag();
            };
            break;
        case Control::Resize:
            w.on_press = [this](QMouseEvent* e) {
                if (e->button() == Qt::LeftButton)
                    show_->begin_resize(e->globalPosition().toPoint().x());
            };
            w.on_move = [this](QMouseEvent* e) {
                if (e->buttons() & Qt::LeftButton)
                    show_->resize_to(e->globalPosition().toPoint().x());
            };
            w.on_release = [this](QMouseEvent* e) {
                if (e->button() == Qt::LeftButton) show_->end_resize();
            };
            break;
        case Control::Magnifier:
            w.on_press = [this](QMouseEvent* e) {
                if (e->button() == Qt::LeftButton) show_->toggle_magnifier();
            };
            break;
    }
}

void DesktopApp::show_control_menu(QPoint at) {
    popup_menu(show_->control_menu(), at, [this](const MenuCommand& c) { show_->run(c); });
}

void DesktopApp::show_tray_menu() {
    popup_menu(show_->tray_menu(), QCursor::pos(), [this](const MenuCommand& c) { show_->run(c); });
}

// The tray icon where a tray host exists; without one the program runs on and looks again now
// and then, since a panel may come later.
void DesktopApp::create_tray() {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        if (!tray_watch_.isActive()) {
            connect(&tray_watch_, &QTimer::timeout, this, [this] { create_tray(); });
            tray_watch_.start(5000);
        }
        return;
    }
    tray_watch_.stop();
    const QString file = QCoreApplication::applicationDirPath() + "/icons/QuillMarch.ico";
    const QIcon icon = QFileInfo::exists(file) ? QIcon(file) : app_icon();
    tray_ = std::make_unique<QSystemTrayIcon>(icon.isNull() ? app_icon() : icon);
    tray_->setToolTip(QStringLiteral("QuillMarch"));
    connect(tray_.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (closed_) return;
                if (reason == QSystemTrayIcon::Trigger) show_->toggle_visibility();
                if (reason == QSystemTrayIcon::Context) show_tray_menu();
            });
    tray_->show();
}

// A later start asked for the circus: the strip comes back if the user hid it, and an open
// settings window comes to the front.
void DesktopApp::show_itself() {
    if (closed_) return;
    if (!show_->visible()) show_->toggle_visibility();
    if (settings_window_.window()) open_settings_window();
}

void DesktopApp::show_magnifier(int x, int y, const Canvas& lens) {
    if (!lens_) {
        lens_ = std::make_unique<LensWindow>(px_per_point_);
        lens_->setGeometry(x, y, Magnifier::kSize, Magnifier::kSize);
        lens_->show();
        stacking_->add_own_window(lens_.get());
    }
    lens_->move(x, y);
    lens_->present(lens);
}

void DesktopApp::hide_magnifier() {
    if (!lens_) return;
    stacking_->forget_own_window(lens_.get());
    lens_.reset();
}

// Only while the lens is on: one small square of the screen under the pointer.
std::vector<std::uint32_t> DesktopApp::capture_screen(int x, int y, int width, int height) {
    QScreen* screen = QGuiApplication::screenAt(QPoint(x + width / 2, y + height / 2));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect g = screen->geometry();
    const QImage shot = screen->grabWindow(0, x - g.x(), y - g.y(), width, height)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    if (shot.width() != width || shot.height() != height) return {};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (int row = 0; row < height; ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(shot.constScanLine(row));
        std::copy(line, line + width, pixels.begin() + static_cast<std::ptrdiff_t>(row * width));
    }
    return pixels;
}

bool DesktopApp::autostart_enabled() {
    std::error_code ec;
    return std::filesystem::is_regular_file(platform::autostart_path(), ec);
}

// Written atomically like every file of ours; failures are silent, and the next opening of the
// settings window shows whether the file is there.
void DesktopApp::set_autostart(bool enabled) {
    const std::filesystem::path path = platform::autostart_path();
    std::error_code ec;
    if (!enabled) {
        std::filesystem::remove(path, ec);
        return;
    }
    const std::string exe =
        QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath().toStdString();
    write_file_atomic(path, platform::autostart_text(exe));
}

void DesktopApp::print_line(std::string_view line) {
    std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stdout);
}

// Qt's desktop folder follows the XDG user directories on Linux (~/Desktop when none is set).
std::filesystem::path DesktopApp::desktop_folder() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return dir.isEmpty() ? std::filesystem::path() : std::filesystem::path(dir.toStdU16String());
}

bool DesktopApp::write_screenshot(const Canvas& cv, const std::filesystem::path& ps,
                                  const std::filesystem::path& png) {
    return write_screenshot_files(cv, px_per_point_, ps, png);
}

void DesktopApp::check_for_updates() {
    if (closed_ || update_check_) return;
    update_check_ = std::make_unique<UpdateCheckProcess>(
        QCoreApplication::applicationFilePath(), UpdateCheckProcess::helper_arguments(),
        [this](std::string version) {
            if (!closed_) show_->set_update_available(std::move(version));
        });
    update_check_->start();
}

// One window at most, built from the running values and kept above the strip like the controls.
void DesktopApp::open_settings_window() {
    if (closed_) return;
    const auto make = [this] {
        SettingsWindow::Actions actions;
        actions.save = [this](const SettingsForm& form) { show_->apply_settings_form(form); };
        actions.cancel = [this] { show_->close_settings_panel(); };
        actions.reset_stats = [this] { return show_->reset_stats(); };
        actions.export_diagnostics = [this] { show_->export_diagnostics(); };
        const double s = show_->layout().ui_scale();
        return std::make_unique<SettingsWindow>(show_->settings_form(),
                                                settings_window_font(s, px_per_point_), s, actions);
    };
    const auto place = [this](QSize natural) {
        const auto [x, y] =
            settings_window_position(show_->layout(), natural.width(), natural.height());
        return QPoint(x, y);
    };
    if (settings_window_.open(make, place) && stacking_)
        stacking_->add_own_window(settings_window_.window());
}

void DesktopApp::close_settings_window() {
    if (SettingsWindow* w = settings_window_.window(); w && stacking_)
        stacking_->forget_own_window(w);
    settings_window_.close();
}

// One frame, then the next one 33 ms after this one ends, so frames never overlap.
void DesktopApp::frame() {
    if (closed_) return;
    show_->tick();
    if (closed_) return;
    watch_input_events();
    // A hidden strip paints nothing; the show goes on and is painted again once it is shown.
    if (show_->shown()) window_->present(show_->canvas());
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

// The tray icon, the lens, the controls (settings, close, drag, resize, magnifier) and the
// settings window go, then the strip, which ends the event loop.
void DesktopApp::close_windows() {
    if (closed_) return;
    closed_ = true;
    frame_timer_.stop();
    quit_timer_.stop();
    update_check_.reset();
    tray_watch_.stop();
    screen_watch_.reset();
    quit_requests_.reset();
    active_window_watch_.reset();
    if (tray_) tray_->hide();
    tray_.reset();
    hide_magnifier();
    for (Control c :
         {Control::Settings, Control::Close, Control::Drag, Control::Resize, Control::Magnifier}) {
        auto& w = controls_[static_cast<std::size_t>(c)];
        if (!w) continue;
        stacking_->forget_own_window(w.get());
        w.reset();
    }
    close_settings_window();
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
    // The new start must find the data directory unclaimed.
    if (instance_) instance_->release();
    std::vector<std::string> arguments;
    for (const QString& a : arguments_)
        arguments.push_back(a.toStdString());
    platform::replace_process(QCoreApplication::applicationFilePath().toStdString(), arguments);
    // A failed restart simply ends the process.
}

}  // namespace qm
