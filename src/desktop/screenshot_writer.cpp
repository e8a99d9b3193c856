/*
 * Paints a canvas into a transparent image with a renderer made for the call. Writes a screenshot
 * as a PostScript page plus a PNG, both through save files that are committed only after both are
 * fully written.
 */
#include "desktop/screenshot_writer.h"

#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <string>

#include "canvas/postscript.h"
#include "desktop/canvas_renderer.h"

namespace qm {

namespace {

QString qt_path(const std::filesystem::path& p) {
    // Going through UTF-16 keeps non-ASCII path names intact, independent of the local 8-bit
    // encoding.
    return QString::fromStdU16String(p.u16string());
}

}  // namespace

// A renderer of its own: a screenshot is rare, and the strip's renderer keeps its caches.
QImage paint_strip_picture(const Canvas& cv, double px_per_point) {
    QImage img(cv.width(), cv.height(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    CanvasRenderer renderer;
    renderer.set_px_per_point(px_per_point);
    renderer.paint(p, cv);
    return img;
}

bool write_screenshot_files(const Canvas& cv, double px_per_point, const std::filesystem::path& ps,
                            const std::filesystem::path& png) {
    // A canvas with no area writes no files and returns false.
    if (cv.width() <= 0 || cv.height() <= 0) return false;
    PostScriptOptions options;
    options.px_per_point = px_per_point;
    options.with_background = false;
    const std::string page = write_postscript(cv, options);

    QSaveFile ps_file(qt_path(ps));
    QSaveFile png_file(qt_path(png));
    if (!ps_file.open(QIODevice::WriteOnly) || !png_file.open(QIODevice::WriteOnly)) return false;
    if (ps_file.write(page.data(), static_cast<qint64>(page.size())) !=
        static_cast<qint64>(page.size()))
        return false;
    QImageWriter writer(&png_file, "png");
    if (!writer.write(paint_strip_picture(cv, px_per_point))) return false;
    // Both are complete: only now does either take its name.
    const bool ps_ok = ps_file.commit();
    const bool png_ok = png_file.commit();
    return ps_ok && png_ok;
}

}  // namespace qm
