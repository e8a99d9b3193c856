// The PostScript page of a canvas must show what the screen shows: every item kind is painted
// with QPainter and rendered from PostScript by Ghostscript, and the two pictures are compared
// block by block (anti-aliasing may differ, a missing or misplaced item may not).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <fstream>

#include "canvas/canvas.h"
#include "canvas/postscript.h"
#include "desktop/canvas_renderer.h"
#include "picture_difference.h"

namespace qm {
namespace {

using test::compare;
using test::Difference;

// Builds a 320 by 160 canvas on white with one item of every kind and style: filled and stippled
// rectangles, an oval, a pie slice and an open arc, straight, dashed and smooth lines, plain and
// smooth polygons, and two texts with different anchors and fonts.
Canvas every_kind() {
    Canvas cv(320, 160);
    cv.background = Color{255, 255, 255};
    cv.create_rectangle(8, 8, 72, 56, {.fill = "#CC2222", .outline = "#000080", .width = 3});
    cv.create_rectangle(80, 8, 152, 56,
                        {.fill = "#1A6A1A", .outline = "", .stipple = Stipple::Gray50});
    cv.create_oval(160, 8, 232, 56, {.fill = "#FFD700", .outline = "#5A3A15", .width = 2});
    cv.create_arc(240, 8, 312, 72,
                  {.fill = "#2A9D8F",
                   .outline = "#000000",
                   .start = 30,
                   .extent = 120,
                   .style = ArcStyle::PieSlice});
    cv.create_arc(
        240, 60, 312, 124,
        {.outline = "#E63946", .width = 4, .start = 200, .extent = 100, .style = ArcStyle::Arc});
    cv.create_line({8, 72, 72, 120, 136, 72}, {.fill = "#457B9D", .width = 4});
    cv.create_line({8, 132, 152, 132}, {.fill = "#8B7355", .width = 3, .dash = {4, 3}});
    cv.create_line({80, 150, 110, 100, 140, 150, 170, 100},
                   {.fill = "#F4A261", .width = 3, .smooth = true});
    cv.create_polygon({160, 140, 200, 70, 232, 140}, {.fill = "#E9C46A", .outline = "#333333"});
    cv.create_polygon({176, 150, 200, 120, 224, 150, 200, 158},
                      {.fill = "#8B0000", .smooth = true});
    cv.create_text(
        120, 30, "ENERGY",
        {.fill = "#000000", .font = Font{"Consolas", 14, true}, .anchor = Anchor::Center});
    cv.create_text(312, 150, "x11",
                   {.fill = "#0000CC", .font = Font{"", 12, false}, .anchor = Anchor::SE});
    return cv;
}

// Paints through CanvasRenderer with the background on and drops alpha, so the picture compares
// pixel for pixel with Ghostscript's RGB output. The image starts white, so any pixel left
// untouched reads as it does on the page.
QImage render_with_qpainter(const Canvas& cv, double ppp) {
    QImage img(cv.width(), cv.height(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    CanvasRenderer r;
    r.set_px_per_point(ppp);
    r.set_paint_background(true);
    r.paint(p, cv);
    return img.convertToFormat(QImage::Format_RGB32);
}

TEST(PostScript, GhostscriptRendersWhatTheScreenShows) {
    const QString gs = QStandardPaths::findExecutable("gs");
    if (gs.isEmpty()) GTEST_SKIP() << "Ghostscript is not installed";
    // Both renderers get the same ratio of about 1.333 screen pixels per point, so the two
    // pictures are built at the same scale.
    const double ppp = 96.0 / 72.0;
    Canvas cv = every_kind();
    PostScriptOptions opt;
    opt.px_per_point = ppp;
    const std::string ps = write_postscript(cv, opt);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ps_path = dir.filePath("canvas.ps"), png_path = dir.filePath("canvas.png");
    std::ofstream(ps_path.toStdString(), std::ios::binary) << ps;
    QProcess proc;
    // At -r72 one PostScript unit is one device pixel, and -g sets the output to the canvas's
    // pixel size, so the page lands pixel for pixel on the QPainter picture. The alpha-bits
    // options turn on Ghostscript's anti-aliasing for shapes and text.
    proc.start(gs, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r72",
                    "-dGraphicsAlphaBits=4", "-dTextAlphaBits=4",
                    QString("-g%1x%2").arg(cv.width()).arg(cv.height()), "-sOutputFile=" + png_path,
                    ps_path});
    // A 30 second limit turns a hung Ghostscript into a failure instead of a blocked run.
    ASSERT_TRUE(proc.waitForFinished(30000));
    ASSERT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();

    QImage from_ps(png_path);
    ASSERT_FALSE(from_ps.isNull());
    from_ps = from_ps.convertToFormat(QImage::Format_RGB32);
    QImage from_qt = render_with_qpainter(cv, ppp);
    ASSERT_EQ(from_ps.size(), from_qt.size());

    // Setting QM_KEEP_PICTURES to a folder saves both pictures there to look at.
    if (const char* keep = std::getenv("QM_KEEP_PICTURES")) {
        from_ps.save(QString(keep) + "/canvas-ghostscript.png");
        from_qt.save(QString(keep) + "/canvas-qpainter.png");
    }
    const Difference d = compare(from_qt, from_ps);
    RecordProperty("mean_difference", std::to_string(d.mean));
    RecordProperty("worst_block", std::to_string(d.worst_block));
    // The mean allows for anti-aliasing spread thinly over the picture; the worst block catches
    // one missing or shifted item, which a mean over the whole picture would hide.
    EXPECT_LT(d.mean, 2.5);
    EXPECT_LT(d.worst_block, 30.0) << "at block " << d.worst_x << "," << d.worst_y;
}

TEST(PostScript, AMissingItemIsNoticed) {
    // The comparison itself must be able to fail: drop one item and the pictures differ.
    Canvas full = every_kind();
    Canvas less = every_kind();
    // The copy loses its Frame-layer items; the loop then adds back every item of the full canvas
    // except the first.
    less.delete_layer(Layer::Frame);
    bool first = true;
    for (const Item& it : full.items()) {
        if (first) {  // leave out the first rectangle
            first = false;
            continue;
        }
        // A throwaway line makes room for a new item, and the assignment overwrites it with the
        // whole state of the original item.
        Item& copy = less.create_line({0, 0});
        copy = it;
    }
    const Difference d =
        compare(render_with_qpainter(full, 4.0 / 3), render_with_qpainter(less, 4.0 / 3));
    // 100 is far above the 30 the Ghostscript test allows, so that limit would notice a missing
    // item.
    EXPECT_GT(d.worst_block, 100.0);
}

TEST(PostScript, PageIsStandaloneAndEscapesText) {
    Canvas cv(100, 40);
    cv.create_text(10, 10, "a (b) \\c", {.anchor = Anchor::NW});
    const std::string ps = write_postscript(cv);
    // rfind from position 0 can only match at the start: the page must open with the EPSF header.
    EXPECT_EQ(ps.rfind("%!PS-Adobe-3.0 EPSF-3.0\n", 0), 0u);
    EXPECT_NE(ps.find("%%BoundingBox: 0 0 100 40"), std::string::npos);
    // PostScript strings escape parentheses and backslashes with a backslash, so the text must
    // appear as (a \(b\) \\c).
    EXPECT_NE(ps.find("(a \\(b\\) \\\\c)"), std::string::npos);
    EXPECT_NE(ps.find("showpage"), std::string::npos);
}

}  // namespace
}  // namespace qm
