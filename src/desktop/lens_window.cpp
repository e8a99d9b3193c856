/*
 * Shows a canvas in the magnifier window: present keeps a pointer to the canvas and asks for a
 * repaint, and paintEvent fills the window black, paints that canvas through its own renderer at
 * the scale given to the constructor, then strokes the rim on top.
 */
#include "desktop/lens_window.h"

#include <QPainter>

namespace qm {

LensWindow::LensWindow(double px_per_point) {
    setWindowTitle(QStringLiteral("QuillMarch magnifier"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                   Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // This attribute holds because paintEvent fills the whole rect before anything else, so Qt
    // need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    renderer_.set_px_per_point(px_per_point);
    renderer_.set_paint_background(true);
}

void LensWindow::present(const Canvas& lens) {
    lens_ = &lens;
    update();
}

void LensWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (lens_) renderer_.paint(p, *lens_);
    // The gold rim of 2 pixels, over the picture's edge.
    p.setPen(QPen(QColor("#FFD700"), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, width() - 2, height() - 2));
}

}  // namespace qm
