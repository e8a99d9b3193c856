#pragma once

// How far two pictures of the same size differ, block by block: anti-aliasing may differ, a
// missing or misplaced item may not.
#include <QImage>
#include <cmath>

namespace qm::test {

// Mean absolute difference of 8 x 8 blocks, per channel, worst block and whole picture.
struct Difference {
    double worst_block = 0, mean = 0;
    int worst_x = 0, worst_y = 0;
};

inline Difference compare(const QImage& a, const QImage& b) {
    Difference d;
    double total = 0;
    int blocks = 0;
    for (int by = 0; by + 8 <= a.height(); by += 8) {
        for (int bx = 0; bx + 8 <= a.width(); bx += 8) {
            double sa[3] = {0, 0, 0}, sb[3] = {0, 0, 0};
            for (int y = by; y < by + 8; ++y)
                for (int x = bx; x < bx + 8; ++x) {
                    QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
                    sa[0] += qRed(pa), sa[1] += qGreen(pa), sa[2] += qBlue(pa);
                    sb[0] += qRed(pb), sb[1] += qGreen(pb), sb[2] += qBlue(pb);
                }
            double diff = 0;
            for (int c = 0; c < 3; ++c)
                diff += std::abs(sa[c] - sb[c]) / 64.0 / 3.0;
            total += diff;
            ++blocks;
            if (diff > d.worst_block) d.worst_block = diff, d.worst_x = bx, d.worst_y = by;
        }
    }
    d.mean = total / blocks;
    return d;
}

}  // namespace qm::test
