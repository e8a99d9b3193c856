#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <cstdint>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/path.h"
#include "desktop/shape_painting.h"

namespace qm {

// Lays solid lines straight into a premultiplied picture. Each pixel's coverage follows from its
// distance to the line's course (flattened to short segments), box-filtered over the pixel: the
// same ink the painter's anti-aliased stroke lays, at a fraction of its cost for the swinging
// ropes and the legs, whose course changes every frame (the painter's stroker and path filler
// cost tens of thousands of instructions for one rope piece). The line's ends are cut flat; where
// its segments meet, the joint is round, which differs from the painter's mitre by less than a
// pixel for the lines it takes.
class StrokeRaster {
  public:
    // Whether this rasteriser draws the line to within anti-aliasing of the painter: solid, and
    // smooth, a single segment, or at most a pixel and a half wide (a thin line's mitred corner
    // reaches less than a pixel past a round one).
    static bool takes(const Item& it);

    // Whether it draws this one-pixel line as the painter's cosmetic pen does: solid, exactly a
    // pixel wide, and straight or bent at a few corners. A curve is left to the painter: its many
    // short steps meet within pixels, and ink laid there twice darkens less than one stroke.
    static bool takes_thin(const Item& it);

    // Whether it draws the outline of this oval (a ring of the show, say) likewise: solid and
    // wider than a pixel. The ring is a closed course, so it has no ends to cut.
    static bool takes_outline(const Item& it);

    // The line of path `ops` and `width`, in colour `c` at `opacity`, laid over `picture`
    // (ARGB32, premultiplied), within `clip` only.
    void stroke(QImage& picture, const std::vector<PathOp>& ops, double width, Color c,
                double opacity, const QRect& clip);
    // The one-pixel line of path `ops`, likewise: along its longer axis, each step shares the
    // ink of its stretch between the two pixels nearest the course, as the cosmetic pen does
    // (the fleas' legs and the sparks: a hundred short lines a frame that the painter sets up
    // one by one).
    void stroke_thin(QImage& picture, const std::vector<PathOp>& ops, Color c, double opacity,
                     const QRect& clip);
    // The outline of the oval within `box`, likewise.
    void stroke_oval(QImage& picture, const QRectF& box, double width, Color c, double opacity,
                     const QRect& clip);

  private:
    void flatten(const std::vector<PathOp>& ops);
    bool begin(const QImage& picture, double width, const QRect& clip);
    void lay(QImage& picture, double width, Color c, double opacity, const QRect& clip,
             bool closed);
    void cover_segment(QPointF a, QPointF b, bool cap_a, bool cap_b, double half, const QRect& box);

    std::vector<QPointF> points_;      // the course, segment by segment
    std::vector<std::size_t> starts_;  // where each of its strokes begins in `points_`
    QRect box_;                        // where the coverage lies
    std::vector<std::uint8_t> coverage_;
    std::vector<CoveredRun> runs_;
};

}  // namespace qm
