#pragma once

#include <QWidget>

#include "canvas/canvas.h"
#include "desktop/canvas_renderer.h"

namespace qm {

// The magnifier's lens: a borderless, always-on-top window that paints the lens canvas inside a
// gold border. It never takes the focus and lets every click through to what lies beneath.
class LensWindow : public QWidget {
  public:
    explicit LensWindow(double px_per_point);
    void present(const Canvas& lens);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    CanvasRenderer renderer_;
    const Canvas* lens_ = nullptr;  // the show's, alive as long as the show
};

}  // namespace qm
