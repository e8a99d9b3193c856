#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/damage.h"
#include "desktop/canvas_renderer.h"
#include "platform/platform.h"

namespace qm {

// How the strip's empty parts are made see-through.
enum class SeeThrough {
    Translucent,  // per-pixel alpha: a compositing manager (or the platform) blends it
    ShapeMask,    // no compositor: a shape mask cut from the drawn pixels
    KeyColour,    // neither: the canvas background shows
};

// The strip: a frameless, always-on-top window without a taskbar entry that lets every click
// fall through, and paints the show's canvas.
class StripWindow : public QWidget {
  public:
    explicit StripWindow(SeeThrough mode);

    SeeThrough mode() const { return mode_; }
    CanvasRenderer& renderer() { return renderer_; }

    // Shows the canvas as the frame left it, repainting only what changed; while the strip is
    // hidden, nothing at all.
    void present(const Canvas& cv);
    // The last presented picture, as painted (for tests and screenshots of the strip).
    QImage grab_frame(const Canvas& cv);

  protected:
    void paintEvent(QPaintEvent* event) override;
    QPaintEngine* paintEngine() const override;

  private:
    QRegion changed_region(const Canvas& cv);
    bool render(QRegion& changed);
    void keep_pixels(const QRegion& area);
    QRegion differing(const QRegion& area) const;
    void update_mask(const QRegion& changed);
    void rescan_rows(const QRect& r);
    void send_mask();
    // The picture's rectangles straight to the screen (the direct path only).
    void show_directly(const QRegion& region);

    SeeThrough mode_;
    CanvasRenderer renderer_;
    std::unique_ptr<platform::FramePresenter> presenter_;
    std::vector<platform::FramePresenter::Box> boxes_;
    const Canvas* canvas_ = nullptr;
    FrameDiff diff_;  // the frame layer as last presented
    std::vector<Extent> changed_;
    std::uint64_t last_static_version_ = ~0ull;
    QSize last_size_;
    bool was_hidden_ = true;
    bool whole_ = true;  // this frame repaints the whole strip
    // The pixels under a small repaint's rectangles before it was drawn: about a third of the
    // rectangles of an idle strip come out as they were (a star a quarter pixel on, a colour
    // that rounds the same), and those are not sent.
    std::vector<std::uint32_t> kept_;
    // The strip as last drawn; in shape-mask mode, the runs of at least half opaque pixels of
    // each of its rows, and the mask as rectangles.
    QImage frame_;
    struct Run {
        int x1, x2;  // x2 exclusive
    };
    std::vector<std::vector<Run>> rows_;
    std::vector<Run> scratch_;
    QList<QRect> mask_rects_, sent_mask_rects_;
    bool mask_sent_ = false;
};

}  // namespace qm
