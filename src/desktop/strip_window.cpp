#include "desktop/strip_window.h"

#include <QBitmap>
#include <QPaintEvent>
#include <QPainter>

#include "app/constants.h"

namespace qm {

StripWindow::StripWindow(SeeThrough mode) : mode_(mode) {
    setWindowTitle(QString::fromUtf8(OVERLAY_TITLE.data(), static_cast<int>(OVERLAY_TITLE.size())));
    // Override-redirect on X11: no window manager frames it or swallows its clicks.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                   Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
                   Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (mode_ == SeeThrough::Translucent) {
        setAttribute(Qt::WA_TranslucentBackground);
    } else {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    renderer_.set_paint_background(mode_ == SeeThrough::KeyColour);
}

void StripWindow::present(const Canvas& cv) {
    canvas_ = &cv;
    QRegion region = renderer_.frame_region(cv);
    const bool full = cv.static_version() != last_static_version_ || size() != last_size_;
    QRegion changed = full ? QRegion(rect()) : (region + last_region_);
    last_region_ = region;
    last_static_version_ = cv.static_version();
    last_size_ = size();
    if (mode_ == SeeThrough::ShapeMask) update_mask(changed);
    if (!changed.isEmpty()) update(changed);
}

void StripWindow::update_mask(const QRegion& changed) {
    if (frame_.size() != size()) {
        frame_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        mask_ = QRegion();
    }
    QPainter p(&frame_);
    p.setClipRegion(changed);
    renderer_.paint(p, *canvas_);
    p.end();
    // Only the changed part of the mask is cut again from the drawn pixels.
    QRegion fresh;
    for (const QRect& r : changed) {
        const QRect rr = r.intersected(frame_.rect());
        if (rr.isEmpty()) continue;
        QImage part = frame_.copy(rr);
        QBitmap bits = QBitmap::fromImage(part.createAlphaMask(Qt::MonoOnly | Qt::ThresholdDither));
        fresh += QRegion(bits).translated(rr.topLeft());
    }
    mask_ = mask_.subtracted(changed).united(fresh);
    // An empty mask would mean "no mask at all": keep one pixel column off screen instead.
    setMask(mask_.isEmpty() ? QRegion(0, 0, 1, 1) : mask_);
}

QImage StripWindow::grab_frame(const Canvas& cv) {
    QImage img(cv.width(), cv.height(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    renderer_.paint(p, cv);
    return img;
}

void StripWindow::paintEvent(QPaintEvent* event) {
    if (!canvas_) return;
    QPainter p(this);
    p.setClipRegion(event->region());
    if (mode_ == SeeThrough::ShapeMask) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(event->rect(), frame_, event->rect());
        return;
    }
    renderer_.paint(p, *canvas_);
}

}  // namespace qm
