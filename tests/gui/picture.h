#pragma once

// Pictures of the strip for the eye: painted as the strip paints it, put over a plain desktop
// colour, and written under QM_TEST_TMP (or the temporary folder).
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>

#include "canvas/canvas.h"
#include "desktop/canvas_renderer.h"

namespace qm::test {

// The canvas as the strip paints it: where nothing is drawn it stays see-through.
inline QImage paint_strip(const Canvas& cv) {
    QImage img(cv.width(), cv.height(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    CanvasRenderer().paint(p, cv);
    return img;
}

// The strip over a plain desktop colour, enlarged `zoom` times.
inline QImage over_desktop(const QImage& strip, int zoom = 1) {
    QImage img(strip.size() * zoom, QImage::Format_RGB32);
    img.fill(QColor("#3A4A5A"));
    QPainter p(&img);
    p.drawImage(img.rect(), strip);
    return img;
}

// Writes a picture and says where, for the one who wants to look at it.
inline void save_picture(const QImage& img, const char* file) {
    const char* dir = std::getenv("QM_TEST_TMP");
    const QString out = QDir(dir ? dir : QDir::tempPath()).filePath(file);
    QDir().mkpath(QFileInfo(out).path());
    EXPECT_TRUE(img.save(out)) << out.toStdString();
    std::printf("picture: %s\n", out.toStdString().c_str());
}

}  // namespace qm::test
