#pragma once

// Today's way of painting a canvas, kept verbatim as the yardstick for the strip: whatever the
// strip does to paint less, its pictures must match what this renderer paints from scratch.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <string>
#include <unordered_map>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/path.h"

namespace qm::test {

class ReferenceRenderer {
  public:
    void set_px_per_point(double ppp) { ppp_ = ppp; }
    void set_paint_background(bool on) { paint_background_ = on; }
    // Paints the whole canvas: the static layer, then every other item in order.
    void paint(QPainter& p, const Canvas& cv);
    // The canvas on a transparent picture of its size.
    QImage picture(const Canvas& cv);

  private:
    void paint_item(QPainter& p, const Item& it);
    void rebuild_static(const Canvas& cv);
    double text_width(const Item& it);
    QFont font_for(const Font& f);
    static QFont make_font(const Font& f, double ppp);
    struct PreparedText {
        QImage sprite;
        QPointF origin;
    };
    const PreparedText& prepared_text(const Item& it, Color colour);

    double ppp_ = 96.0 / 72.0;
    bool paint_background_ = false;
    QImage static_cache_;
    std::vector<PathOp> ops_;
    std::unordered_map<std::string, QFont> fonts_;
    std::unordered_map<std::string, double> text_widths_;
    std::unordered_map<std::string, PreparedText> prepared_;
    std::vector<QPointF> points_;
};

}  // namespace qm::test
