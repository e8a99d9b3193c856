// The screenshot's two files: the PNG is the strip exactly as painted (see-through where the strip
// is empty), the PostScript page renders to the same picture, and a failure leaves nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <filesystem>

#include "desktop/screenshot_writer.h"
#include "desktop/strip_window.h"
#include "picture_difference.h"
#include "show_rig.h"

namespace qm {
namespace {

constexpr double kPpp = 96.0 / 72.0;

// A live strip a second into the show: the big top, the acts, the gauge, rising texts.
struct LiveStrip {
    test::ShowRig rig;
    const Canvas& canvas() {
        rig.start();
        rig.show->energy().val = 70;
        rig.frames(30);
        return rig.show->canvas();
    }
};

QImage over_white(const QImage& picture) {
    QImage img(picture.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.drawImage(0, 0, picture);
    return img;
}

TEST(ScreenshotPicture, ThePostScriptPageShowsWhatThePngShows) {
    const QString gs = QStandardPaths::findExecutable("gs");
    if (gs.isEmpty()) GTEST_SKIP() << "Ghostscript is not installed";
    LiveStrip strip;
    const Canvas& cv = strip.canvas();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    ASSERT_TRUE(write_screenshot_files(cv, kPpp, folder / "shot.ps", folder / "shot.png"));

    const QString rendered = dir.filePath("from-ps.png");
    QProcess proc;
    proc.start(gs, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r72",
                    "-dGraphicsAlphaBits=4", "-dTextAlphaBits=4",
                    QString("-g%1x%2").arg(cv.width()).arg(cv.height()), "-sOutputFile=" + rendered,
                    dir.filePath("shot.ps")});
    ASSERT_TRUE(proc.waitForFinished(60000));
    ASSERT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();

    const QImage png(dir.filePath("shot.png"));
    const QImage from_ps = QImage(rendered).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(png.size(), QSize(cv.width(), cv.height()));
    ASSERT_EQ(from_ps.size(), png.size());
    const QImage from_png = over_white(png);
    if (const char* keep = std::getenv("QM_KEEP_PICTURES")) {
        from_ps.save(QString(keep) + "/screenshot-ghostscript.png");
        from_png.save(QString(keep) + "/screenshot-png.png");
    }
    const test::Difference d = test::compare(from_png, from_ps);
    RecordProperty("mean_difference", std::to_string(d.mean));
    RecordProperty("worst_block", std::to_string(d.worst_block));
    EXPECT_LT(d.mean, 2.5);
    EXPECT_LT(d.worst_block, 30.0) << "at block " << d.worst_x << "," << d.worst_y;
}

TEST(ScreenshotFiles, ThePngIsTheStripAsPaintedAndSeeThroughWhereItIsEmpty) {
    LiveStrip strip;
    const Canvas& cv = strip.canvas();
    ASSERT_TRUE(cv.background.has_value());  // the key colour the window system hides
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    ASSERT_TRUE(write_screenshot_files(cv, kPpp, folder / "a.ps", folder / "a.png"));

    const QImage png = QImage(dir.filePath("a.png")).convertToFormat(QImage::Format_ARGB32);
    // What the strip window itself paints (with a compositor, or a shape mask cut from it).
    StripWindow window(SeeThrough::Translucent);
    window.renderer().set_px_per_point(kPpp);
    const QImage painted = window.grab_frame(cv).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(png.size(), painted.size());
    EXPECT_TRUE(png == painted) << "the file differs from the painted strip";
    int clear = 0, solid = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const int a = qAlpha(png.pixel(x, y));
            clear += a == 0;
            solid += a == 255;
        }
    EXPECT_GT(clear, 0) << "no see-through pixel: the key colour was painted";
    EXPECT_GT(solid, png.width() * 10) << "the ground and the acts are missing";
    // The top left corner is sky: nothing is drawn there in the transparent background mode.
    EXPECT_EQ(qAlpha(png.pixel(2, 2)), 0);
    // Nothing but the two files: the temporary ones were renamed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"a.png", "a.ps"}));
}

TEST(ScreenshotFiles, AMissingFolderIsAFailureAndNothingIsCreated) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder =
        std::filesystem::path(dir.path().toStdString()) / "Desktop";
    Canvas cv(200, 40);
    cv.create_rectangle(0, 20, 200, 40, {.fill = "#33AA33"});
    EXPECT_FALSE(write_screenshot_files(cv, kPpp, folder / "b.ps", folder / "b.png"));
    EXPECT_FALSE(std::filesystem::exists(folder));
}

}  // namespace
}  // namespace qm
