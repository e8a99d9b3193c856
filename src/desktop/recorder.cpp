/*
 * Records demo mode to numbered PNG files. The show runs against a frame clock, a host that
 * discards every desktop request, and settings kept in a temporary directory. For each frame the
 * clock advances, the show ticks, and its canvas is painted into a fresh transparent image and
 * saved. Progress goes to stderr only when stderr is a terminal.
 */
#include "desktop/recorder.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#ifdef _WIN32
#include <io.h>
// Maps the POSIX names to their Windows counterparts so the terminal check below compiles on both
// platforms.
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

#include "base/clock.h"
#include "desktop/canvas_renderer.h"
#include "input/probes.h"
#include "platform/platform.h"
#include "settings/settings_store.h"
#include "show/host.h"
#include "show/quillmarch.h"

namespace qm {

namespace {

constexpr int FPS = 30;
// The host's single screen is exactly this tall and at least this wide, whatever width the options
// ask for.
constexpr int SCREEN_WIDTH = 1920, SCREEN_HEIGHT = 1080;

// Show time, one frame at a time. The calendar is today at noon, whenever and wherever the
// recording is made, so that the same seed gives the same pictures (the sky follows the hour).
class FrameClock final : public Clock {
  public:
    FrameClock() {
        day_ = platform::SystemClock().local();
        day_.hour = 12;
        day_.minute = day_.second = 0;
    }
    void advance() { ++frames_; }
    // Show time starts at one second, not zero; after 30 advances it reads 2.0.
    double now() override { return 1.0 + static_cast<double>(frames_) / FPS; }
    LocalDateTime local() override {
        LocalDateTime t = day_;
        // Whole seconds since the start. For example, frame 4500 is 150 s, which gives hour 12,
        // minute 2, second 30. Minutes and seconds replace the day's values, which the constructor
        // zeroed.
        const int s = frames_ / FPS;
        t.hour += s / 3600;
        t.minute = s / 60 % 60;
        t.second = s % 60;
        return t;
    }
    // UTC reports the same noon calendar, so the recording machine's time zone does not show in
    // the frames.
    LocalDateTime utc() override { return local(); }

  private:
    LocalDateTime day_;
    int frames_ = 0;
};

// A desktop with one screen and no windows: the strip is wherever the show puts it, and nothing
// the show asks of the desktop leaves the process.
class RecordingHost final : public Host {
  public:
    // A requested width below 1920 is raised to 1920.
    explicit RecordingHost(int width) : width_(std::max(width, SCREEN_WIDTH)) {}
    std::vector<Screen> screens() override {
        const Rect whole{0, 0, width_, SCREEN_HEIGHT};
        return {Screen{whole, whole, true}};
    }
    void apply_geometry(const StripLayout&) override {}
    void set_strip_visible(bool) override {}
    void open_settings_window() override {}
    void close_settings_window() override {}
    void show_magnifier(int, int, const Canvas&) override {}
    void hide_magnifier() override {}
    std::vector<std::uint32_t> capture_screen(int, int, int, int) override { return {}; }
    bool autostart_enabled() override { return false; }
    void set_autostart(bool) override {}
    void print_line(std::string_view) override {}
    // No desktop to save pictures on: the frames are the recording's pictures.
    std::filesystem::path desktop_folder() override { return {}; }
    bool write_screenshot(const Canvas&, const std::filesystem::path&,
                          const std::filesystem::path&) override {
        return false;
    }
    void close_windows() override {}
    void request_restart() override {}

  private:
    int width_;
};

// QSaveFile writes to a temporary file that replaces path only on commit, so a failed save leaves
// no partial PNG behind.
bool save_png(const QImage& image, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace

int record_demo(const RecordOptions& options) {
    if (!QDir().mkpath(options.folder)) {
        std::fprintf(stderr, "Cannot create the folder %s\n", qPrintable(options.folder));
        return 1;
    }
    // A data directory of its own that goes with the recording: the user's settings and
    // statistics are neither read nor written.
    QTemporaryDir data;
    if (!data.isValid()) {
        std::fprintf(stderr, "Cannot create a temporary folder: %s\n",
                     qPrintable(data.errorString()));
        return 1;
    }
    SettingsStore store(data.path().toStdString());
    // Deterministic mode is set both here and in the launch options. The seed is set only when one
    // was given; otherwise the stored default stays.
    store.update([&](Settings& s) {
        s.has_seen_tutorial = true;
        s.deterministic_mode = true;
        if (options.seed_given) s.deterministic_seed = options.seed;
        s.circus_width = options.width;
        s.ui_scale = options.scale;
    });
    LaunchOptions launch;
    launch.deterministic_mode = true;
    if (options.seed_given) launch.timeline_seed = options.seed;
    launch.ui_scale = options.scale;

    FallbackProbes probes("recording");
    FrameClock clock;
    RecordingHost host(options.width);
    PlatformTraits traits = platform::traits();
    traits.toolkit_version = qVersion();
    QuillMarch show(
        ShowEnvironment{probes, clock, host, store, options.scale, nullptr, traits, launch});
    CanvasRenderer renderer;
    // Never below 96/72 pixels per point, even when the UI scale is smaller.
    renderer.set_px_per_point(std::max(96.0 / 72.0, options.scale));

    const int frames = options.seconds * FPS;
    // Checked once. Only a terminal gets the carriage-return progress line and the newline that
    // comes before an error message.
    const bool terminal = isatty(fileno(stderr)) != 0;
    const QDir folder(options.folder);
    for (int i = 1; i <= frames; ++i) {
        clock.advance();
        show.tick();
        const Canvas& cv = show.canvas();
        QImage image(cv.width(), cv.height(), QImage::Format_ARGB32_Premultiplied);
        // Cleared to transparent so that whatever the renderer leaves unpainted stays see-through
        // in the PNG.
        image.fill(Qt::transparent);
        {
            // The painter lives in its own scope, so it is closed before the image is saved.
            QPainter p(&image);
            renderer.paint(p, cv);
        }
        const QString name =
            folder.filePath(QStringLiteral("frame-%1.png").arg(i, 5, 10, QChar('0')));
        if (!save_png(image, name)) {
            std::fprintf(stderr, "%sCannot write %s\n", terminal ? "\n" : "", qPrintable(name));
            return 1;
        }
        // Progress updates once per second of show time and on the last frame.
        if (terminal && (i % FPS == 0 || i == frames)) {
            std::fprintf(stderr, "\rRecording: frame %d of %d", i, frames);
            std::fflush(stderr);
        }
    }
    if (terminal) std::fprintf(stderr, "\n");
    std::printf("Recorded %d frames (%d x %d) into %s\n", frames, show.canvas().width(),
                show.canvas().height(), qPrintable(QDir(options.folder).absolutePath()));
    return 0;
}

}  // namespace qm
