#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "canvas/canvas.h"
#include "desktop/canvas_renderer.h"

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

    // Shows the canvas as the frame left it, repainting only what changed.
    void present(const Canvas& cv);
    // The last presented picture, as painted (for tests and screenshots of the strip).
    QImage grab_frame(const Canvas& cv);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    static QRegion coarse(const QRegion& tiles);
    void render(const QRegion& changed);
    void update_mask();

    SeeThrough mode_;
    CanvasRenderer renderer_;
    const Canvas* canvas_ = nullptr;
    std::vector<Item> last_items_;  // the frame layer as last presented
    std::uint64_t last_static_version_ = ~0ull;
    QSize last_size_;
    QImage frame_;  // shape-mask mode: the strip as last drawn, to cut the mask from
    QList<QRect> mask_rects_, sent_mask_rects_;
};

}  // namespace qm
