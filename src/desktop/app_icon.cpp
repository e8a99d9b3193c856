/*
 * Draws the application icon from one fixed list of shapes laid out on a 64-unit square. The list
 * is either rasterised with QPainter at a requested pixel size or written out as SVG markup.
 * shapes() is built once and both outputs read it in list order, so later shapes cover earlier
 * ones the same way in each. app_icon() gathers several raster sizes into one QIcon.
 */
#include "desktop/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <vector>

namespace qm {

namespace {

// The picture on a 64-unit square.
struct Shape {
    enum Kind { Circle, Ellipse, Line } kind;
    double a, b, c, d;  // circle: cx cy r; ellipse: cx cy rx ry; line: x1 y1 x2 y2
    const char* fill;   // "" for none
    // Also empty for none; width is read only when there is a stroke.
    const char* stroke;
    double width;
};

const std::vector<Shape>& shapes() {
    // A function-local static, built on first use and shared by every caller.
    static const std::vector<Shape> s = {
        {Shape::Circle, 32, 32, 29, 0, "#8B0000", "#FFD700", 3.5},
        {Shape::Line, 20, 43, 13, 52, "", "#F6E8C8", 2.2},
        {Shape::Line, 27, 46, 23, 55, "", "#F6E8C8", 2.2},
        {Shape::Line, 34, 45, 38, 54, "", "#F6E8C8", 2.2},
        {Shape::Ellipse, 27, 37, 14, 9.5, "#2D1810", "#F6E8C8", 1.5},
        {Shape::Line, 44, 24, 49, 14, "", "#F6E8C8", 1.6},
        {Shape::Line, 41, 24, 39, 13, "", "#F6E8C8", 1.6},
        {Shape::Circle, 49, 14, 2.2, 0, "#FFD700", "", 0},
        {Shape::Circle, 39, 13, 2.2, 0, "#FFD700", "", 0},
        {Shape::Circle, 42, 30, 7.5, 0, "#4A3020", "#F6E8C8", 1.2},
        {Shape::Circle, 44.5, 28.5, 2.8, 0, "#FFFFFF", "", 0},
        {Shape::Circle, 45.3, 28.5, 1.3, 0, "#000000", "", 0},
    };
    return s;
}

}  // namespace

QImage render_app_icon(int size) {
    // Cleared to transparent, so anything no shape covers stays see-through.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 64-unit layout onto the image: size 32 halves every coordinate and pen width.
    p.scale(size / 64.0, size / 64.0);
    for (const Shape& s : shapes()) {
        // An empty string's first character is the terminator, so *s.stroke is false for no
        // stroke; round caps match the SVG lines.
        p.setPen(*s.stroke ? QPen(QColor(s.stroke), s.width, Qt::SolidLine, Qt::RoundCap)
                           : QPen(Qt::NoPen));
        p.setBrush(*s.fill ? QBrush(QColor(s.fill)) : QBrush(Qt::NoBrush));
        switch (s.kind) {
            case Shape::Circle:
                // A circle uses c as both radii; d is unused.
                p.drawEllipse(QPointF(s.a, s.b), s.c, s.c);
                break;
            case Shape::Ellipse:
                p.drawEllipse(QPointF(s.a, s.b), s.c, s.d);
                break;
            case Shape::Line:
                p.drawLine(QPointF(s.a, s.b), QPointF(s.c, s.d));
                break;
        }
    }
    return image;
}

QIcon app_icon() {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128})
        icon.addPixmap(QPixmap::fromImage(render_app_icon(size)));
    return icon;
}

std::string app_icon_svg() {
    std::string out =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" "
        "viewBox=\"0 0 64 64\">\n";
    char line[256];
    for (const Shape& s : shapes()) {
        // An empty fill is written as "none", since SVG would otherwise fill with black; with no
        // stroke, both the stroke and its width are left out.
        const std::string paint = std::string(" fill=\"") + (*s.fill ? s.fill : "none") + "\"" +
                                  (*s.stroke ? std::string(" stroke=\"") + s.stroke + "\"" : "");
        char width[32] = "";
        // %g keeps numbers short, printing 32 rather than 32.000000.
        if (*s.stroke) std::snprintf(width, sizeof width, " stroke-width=\"%g\"", s.width);
        switch (s.kind) {
            case Shape::Circle:
                std::snprintf(line, sizeof line, "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\"%s%s/>\n",
                              s.a, s.b, s.c, paint.c_str(), width);
                break;
            case Shape::Ellipse:
                std::snprintf(line, sizeof line,
                              "  <ellipse cx=\"%g\" cy=\"%g\" rx=\"%g\" ry=\"%g\"%s%s/>\n", s.a,
                              s.b, s.c, s.d, paint.c_str(), width);
                break;
            case Shape::Line:
                std::snprintf(line, sizeof line,
                              "  <line x1=\"%g\" y1=\"%g\" x2=\"%g\" y2=\"%g\"%s%s "
                              "stroke-linecap=\"round\"/>\n",
                              s.a, s.b, s.c, s.d, paint.c_str(), width);
                break;
        }
        out += line;
    }
    return out + "</svg>\n";
}

}  // namespace qm
