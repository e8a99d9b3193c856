#include "desktop/strip_window.h"

#include <QBitmap>
#include <QPaintEvent>
#include <QPainter>

#include "show/constants.h"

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

// Only what differs from the last presented frame is repainted: an idle strip costs nothing.
void StripWindow::present(const Canvas& cv) {
    canvas_ = &cv;
    const bool full = cv.static_version() != last_static_version_ || size() != last_size_;
    last_static_version_ = cv.static_version();
    last_size_ = size();

    std::vector<QRectF> boxes;
    std::size_t n = 0;
    for (const Item& it : cv.items()) {
        if (it.layer == Layer::Static) continue;
        if (n >= last_items_.size() || !(last_items_[n] == it)) {
            boxes.push_back(renderer_.item_bounds(it));
            if (n < last_items_.size()) boxes.push_back(renderer_.item_bounds(last_items_[n]));
            if (n < last_items_.size())
                last_items_[n] = it;
            else
                last_items_.push_back(it);
        }
        ++n;
    }
    for (std::size_t i = n; i < last_items_.size(); ++i)
        boxes.push_back(renderer_.item_bounds(last_items_[i]));
    last_items_.resize(n);

    const QRegion changed = full ? QRegion(rect()) : coarse(renderer_.tile_region(boxes, size()));
    if (changed.isEmpty()) return;
    if (mode_ == SeeThrough::ShapeMask) {
        render(changed);
        update_mask();
    }
    update(changed);
}

// A clip of many rectangles slows every span the painter fills, and the window system takes
// each rectangle of a repaint as a transfer of its own: past a few, one wide rectangle is cheaper
// than the pixels it would save.
QRegion StripWindow::coarse(const QRegion& tiles) {
    return tiles.rectCount() <= 3 ? tiles : QRegion(tiles.boundingRect());
}

// Shape-mask mode draws the frame offscreen first, to cut the mask from its pixels.
void StripWindow::render(const QRegion& changed) {
    if (frame_.size() != size()) {
        frame_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        frame_.fill(Qt::transparent);
    }
    QPainter p(&frame_);
    p.setClipRegion(changed);
    renderer_.paint(p, *canvas_, changed);
}

void StripWindow::update_mask() {
    // The mask is every pixel drawn at least half opaque, as runs along each row: one pass over
    // the picture and no region arithmetic.
    mask_rects_.clear();
    const int w = frame_.width(), h = frame_.height();
    int band_start = 0;  // first rect of the previous row's band
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(frame_.constScanLine(y));
        const int row_start = static_cast<int>(mask_rects_.size());
        int x = 0;
        while (x < w) {
            while (x < w && qAlpha(row[x]) < 128)
                ++x;
            if (x == w) break;
            const int start = x;
            while (x < w && qAlpha(row[x]) >= 128)
                ++x;
            mask_rects_.push_back(QRect(start, y, x - start, 1));
        }
        // A row with the same runs as the band above it only makes that band taller.
        const int n = static_cast<int>(mask_rects_.size()) - row_start;
        if (n > 0 && row_start - band_start == n && mask_rects_[band_start].bottom() == y - 1) {
            bool same = true;
            for (int i = 0; i < n && same; ++i) {
                const QRect& a = mask_rects_[band_start + i];
                const QRect& b = mask_rects_[row_start + i];
                same = a.left() == b.left() && a.right() == b.right();
            }
            if (same) {
                for (int i = 0; i < n; ++i)
                    mask_rects_[band_start + i].setBottom(y);
                mask_rects_.resize(row_start);
                continue;
            }
        }
        band_start = row_start;
    }
    // The window system reshapes the window at every new mask, and that costs it more than this
    // whole pass: a mask that came out the same is not sent again.
    if (mask_rects_ == sent_mask_rects_ && !sent_mask_rects_.isEmpty()) return;
    sent_mask_rects_ = mask_rects_;
    QRegion mask;
    mask.setRects(mask_rects_.constData(), static_cast<int>(mask_rects_.size()));
    // An empty region would mean no mask at all, that is a fully visible window.
    setMask(mask.isEmpty() ? QRegion(-1, -1, 1, 1) : mask);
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
    if (mode_ == SeeThrough::ShapeMask) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : event->region())
            p.drawImage(r, frame_, r);
        return;
    }
    p.setClipRegion(event->region());
    renderer_.paint(p, *canvas_, event->region());
}

}  // namespace qm
