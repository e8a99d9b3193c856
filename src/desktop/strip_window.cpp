#include "desktop/strip_window.h"

#include <QBitmap>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <cstring>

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
    // Where the window system can read the strip's picture itself, Qt neither buffers nor paints
    // the window: each frame goes from the picture to the screen with no copy in between.
    presenter_ = platform::present_directly(this);
    if (presenter_) setAttribute(Qt::WA_PaintOnScreen);
}

QPaintEngine* StripWindow::paintEngine() const {
    return presenter_ ? nullptr : QWidget::paintEngine();
}

namespace {

// Changes are gathered into horizontal bands this tall, and runs closer than the gap are joined:
// the window system takes every rectangle of a repaint as a transfer of its own, each costing it
// about as much as some 800 pixels, so a few rectangles of whole bands are cheaper than many
// tight ones (and far cheaper than one that spans the strip).
constexpr int kBand = 30;
constexpr int kGap = 800 / kBand;
// A repaint is checked for rectangles that came out as they were when it covers at most this
// share of the strip (an idle strip repaints about a twentieth of it, a busy one nearly half).
constexpr std::int64_t kCheckedShare = 8;

}  // namespace

// Only what differs from the last presented frame is repainted: an idle strip costs nothing.
void StripWindow::present(const Canvas& cv) {
    canvas_ = &cv;
    // A hidden strip paints and sends nothing, and shows the whole frame when it returns.
    if (!isVisible()) {
        was_hidden_ = true;
        return;
    }
    QRegion changed = changed_region(cv);
    if (changed.isEmpty()) return;
    if (!render(changed)) return;
    if (changed.isEmpty()) return;  // every pixel came out as it was
    if (mode_ == SeeThrough::ShapeMask) update_mask(changed);
    if (!presenter_) {
        repaint(changed);
        return;
    }
    show_directly(changed);
}

void StripWindow::show_directly(const QRegion& region) {
    boxes_.clear();
    for (const QRect& r : region)
        boxes_.push_back({r.x(), r.y(), r.width(), r.height()});
    presenter_->show(boxes_);
}

QRegion StripWindow::changed_region(const Canvas& cv) {
    const bool full =
        was_hidden_ || cv.static_version() != last_static_version_ || size() != last_size_;
    was_hidden_ = false;
    last_static_version_ = cv.static_version();
    last_size_ = size();
    changed_.clear();
    diff_.compare(
        cv,
        [this](const Item& it) {
            const QRectF b = renderer_.item_bounds(it);
            return Extent{b.left(), b.top(), b.right(), b.bottom()};
        },
        changed_);
    whole_ = full;
    if (full) return QRegion(rect());
    const std::vector<PixelRect> rects = cover_in_bands(changed_, width(), height(), kBand, kGap);
    QList<QRect> list;
    list.reserve(static_cast<qsizetype>(rects.size()));
    for (const PixelRect& r : rects)
        list.push_back(QRect(r.x, r.y, r.width, r.height));
    QRegion region;
    region.setRects(list.constData(), static_cast<int>(list.size()));
    return region;
}

// The frame is drawn into a picture of the strip's own first: the painter of a window is clipped
// to the whole repaint, which makes every clip of one rectangle within it a costly intersection;
// the mask is cut from the picture's pixels; and a repaint the window system asks for later shows
// the picture as it is, whatever the canvas became since.
bool StripWindow::render(QRegion& changed) {
    if (presenter_) {
        const platform::FramePresenter::Pixels px = presenter_->begin_paint(width(), height());
        if (!px.data) {
            was_hidden_ = true;  // the window is not there yet: the whole frame once it is
            return false;
        }
        if (px.fresh || frame_.constBits() != reinterpret_cast<const uchar*>(px.data)) {
            frame_ = QImage(reinterpret_cast<uchar*>(px.data), px.width, px.height, px.stride,
                            QImage::Format_ARGB32_Premultiplied);
            rows_.clear();
            changed = QRegion(rect());  // nothing of the last frames is in new memory
            whole_ = true;
        }
    } else if (frame_.size() != size()) {
        frame_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        frame_.fill(Qt::transparent);
        rows_.clear();
        changed = QRegion(rect());
        whole_ = true;
    }
    // Only small repaints are checked: most of a busy frame's pixels do change, and keeping and
    // comparing them would cost more than sending them.
    std::int64_t area = 0;
    for (const QRect& r : changed)
        area += static_cast<std::int64_t>(r.width()) * r.height();
    const bool check =
        !whole_ && area * kCheckedShare <= static_cast<std::int64_t>(width()) * height();
    if (check) keep_pixels(changed);
    {
        QPainter p(&frame_);
        renderer_.paint(p, *canvas_, changed, diff_.extents());
    }
    if (check) changed = differing(changed);
    return true;
}

void StripWindow::keep_pixels(const QRegion& area) {
    kept_.clear();
    for (const QRect& r : area) {
        const QRect c = r.intersected(frame_.rect());
        for (int y = c.top(); y <= c.bottom(); ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(frame_.constScanLine(y)) + c.left();
            kept_.insert(kept_.end(), row, row + c.width());
        }
    }
}

// The rectangles of `area` whose pixels differ from those kept before drawing.
QRegion StripWindow::differing(const QRegion& area) const {
    QList<QRect> out;
    std::size_t at = 0;
    for (const QRect& r : area) {
        const QRect c = r.intersected(frame_.rect());
        bool same = true;
        for (int y = c.top(); y <= c.bottom(); ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(frame_.constScanLine(y)) + c.left();
            if (same)
                same = std::memcmp(row, kept_.data() + at,
                                   static_cast<std::size_t>(c.width()) * sizeof(*row)) == 0;
            at += static_cast<std::size_t>(c.width());
        }
        if (!same) out.push_back(r);
    }
    QRegion region;
    region.setRects(out.constData(), static_cast<int>(out.size()));
    return region;
}

// The mask is every pixel drawn at least half opaque, kept as runs along each row; only the
// changed parts of rows are looked at again.
void StripWindow::update_mask(const QRegion& changed) {
    if (rows_.size() != static_cast<std::size_t>(frame_.height())) {
        rows_.assign(static_cast<std::size_t>(frame_.height()), {});
        rescan_rows(frame_.rect());
    } else {
        for (const QRect& r : changed)
            rescan_rows(r.intersected(frame_.rect()));
    }
    // Rows with the same runs as the row above only make that band of rectangles taller.
    mask_rects_.clear();
    qsizetype band_start = 0;
    for (int y = 0; y < frame_.height(); ++y) {
        const std::vector<Run>& row = rows_[static_cast<std::size_t>(y)];
        const qsizetype n = static_cast<qsizetype>(row.size());
        const qsizetype band_n = mask_rects_.size() - band_start;
        if (n > 0 && band_n == n && mask_rects_[band_start].bottom() == y - 1) {
            bool same = true;
            for (qsizetype i = 0; i < n && same; ++i) {
                const QRect& a = mask_rects_[band_start + i];
                same = a.left() == row[static_cast<std::size_t>(i)].x1 &&
                       a.right() + 1 == row[static_cast<std::size_t>(i)].x2;
            }
            if (same) {
                for (qsizetype i = 0; i < n; ++i)
                    mask_rects_[band_start + i].setBottom(y);
                continue;
            }
        }
        band_start = mask_rects_.size();
        for (const Run& run : row)
            mask_rects_.push_back(QRect(run.x1, y, run.x2 - run.x1, 1));
    }
    // The window system reshapes the window at every new mask, and that costs it more than this
    // whole pass: a mask that came out the same is not sent again.
    if (mask_sent_ && mask_rects_ == sent_mask_rects_) return;
    send_mask();
}

void StripWindow::rescan_rows(const QRect& r) {
    if (r.isEmpty()) return;
    const int a = r.left(), b = r.right() + 1;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        std::vector<Run>& row = rows_[static_cast<std::size_t>(y)];
        scratch_.clear();
        auto add = [this](int x1, int x2) {
            if (!scratch_.empty() && scratch_.back().x2 == x1) {
                scratch_.back().x2 = x2;
            } else {
                scratch_.push_back({x1, x2});
            }
        };
        // Runs left of the rescanned part (cut at its edge) ...
        for (const Run& run : row) {
            if (run.x1 >= a) break;
            add(run.x1, std::min(run.x2, a));
        }
        // ... the rescanned part ...
        const QRgb* line = reinterpret_cast<const QRgb*>(frame_.constScanLine(y));
        for (int x = a; x < b;) {
            while (x < b && qAlpha(line[x]) < 128)
                ++x;
            if (x == b) break;
            const int start = x;
            while (x < b && qAlpha(line[x]) >= 128)
                ++x;
            add(start, x);
        }
        // ... and the runs right of it.
        for (const Run& run : row) {
            if (run.x2 <= b) continue;
            add(std::max(run.x1, b), run.x2);
        }
        row.swap(scratch_);
    }
}

void StripWindow::send_mask() {
    sent_mask_rects_ = mask_rects_;
    mask_sent_ = true;
    QRegion mask;
    mask.setRects(mask_rects_.constData(), static_cast<int>(mask_rects_.size()));
    // An empty region would mean no mask at all, that is a fully visible window.
    if (mask.isEmpty()) mask = QRegion(-1, -1, 1, 1);
    // The window's mask, not the widget's: a widget clips every repaint to its mask, which would
    // cut the few rectangles of a repaint into thousands along the silhouette, each a transfer
    // of its own. What lies outside the mask is never shown anyway.
    if (QWindow* window = windowHandle()) window->setMask(mask);
}

QImage StripWindow::grab_frame(const Canvas& cv) {
    QImage img(cv.width(), cv.height(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    renderer_.paint(p, cv);
    return img;
}

void StripWindow::paintEvent(QPaintEvent* event) {
    if (frame_.isNull()) return;
    if (presenter_) {
        // The window system lost part of the window (it was uncovered or mapped again): show
        // the picture as it is.
        show_directly(event->region());
        return;
    }
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : event->region())
        p.drawImage(r.topLeft(), frame_, r);
}

}  // namespace qm
