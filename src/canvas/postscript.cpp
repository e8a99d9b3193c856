/*
 * Turns a canvas into the text of a one-page EPS file. A fixed prolog defines helper procedures
 * and one tiling pattern per stipple. Each item is then written in list order as path, pen, colour
 * and paint operators, so later items cover earlier ones. Writer appends numbers, paths, pens,
 * colours and escaped strings to the one output string. Pattern names are built from the same hex
 * cells in the prolog and in Writer::color, which is what ties a stipple to its pattern. Geometry
 * comes from build_path and text placement from the shared layout functions.
 */
#include "canvas/postscript.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "canvas/path.h"
#include "canvas/text_layout.h"

namespace qm {

namespace {

// 8 x 8 stipple cells, each row one byte, 1 = painted.
const char* stipple_hex(Stipple s) {
    // Each hex string is also part of its pattern's name in the prolog, so the two uses must stay
    // equal; None has no cell and yields null, which Writer::color takes to mean a plain colour.
    switch (s) {
        case Stipple::Gray12:
            return "8008800880088008";
        case Stipple::Gray25:
            return "8822882288228822";
        case Stipple::Gray50:
            return "55aa55aa55aa55aa";
        case Stipple::Gray75:
            return "77dd77dd77dd77dd";
        case Stipple::None:
            break;
    }
    return nullptr;
}

// Appends PostScript tokens to a string the caller owns; every number ends with a space, so
// numbers can be chained straight into operator names.
class Writer {
  public:
    explicit Writer(std::string& out) : out_(out) {}
    void raw(const char* s) { out_ += s; }
    void num(double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.3f ", v);
        // Trim "1.000 " to "1 " for a smaller file.
        std::string s = b;
        // The loop stops at the first non-zero digit or at the point, so "1.500 " becomes "1.5 ";
        // the size check keeps at least one character before the space.
        while (s.size() > 2 && s[s.size() - 2] == '0')
            s.erase(s.size() - 2, 1);
        if (s.size() > 2 && s[s.size() - 2] == '.') s.erase(s.size() - 2, 1);
        // A value that rounds to zero from below, such as -0.0004, prints as "-0.000 " and trims
        // to "-0 ".
        if (s == "-0 ") s = "0 ";
        out_ += s;
    }
    void color(Color c, Stipple st) {
        // Stippled: r g b and the named pattern go on the stack, and qmpat selects a pattern
        // colour space over DeviceRGB, so only the cell's set bits are painted, in this colour.
        if (const char* hex = stipple_hex(st)) {
            num(c.r / 255.0), num(c.g / 255.0), num(c.b / 255.0);
            out_ += "QMst";
            out_ += hex;
            out_ += " qmpat\n";
        } else {
            num(c.r / 255.0), num(c.g / 255.0), num(c.b / 255.0);
            out_ += "setrgbcolor\n";
        }
    }
    // lx, ly track the current point, because curveto needs both cubic control points while a Quad
    // carries only its own control and end.
    void path(const std::vector<PathOp>& ops, bool close) {
        double lx = 0, ly = 0;
        for (const PathOp& op : ops) {
            switch (op.kind) {
                case PathOp::Move:
                    num(op.x), num(op.y), raw("moveto\n");
                    break;
                case PathOp::Line:
                    num(op.x), num(op.y), raw("lineto\n");
                    break;
                case PathOp::Quad: {
                    // Quadratic to cubic: control points two thirds of the way to the control.
                    double c1x = lx + 2.0 / 3.0 * (op.cx - lx), c1y = ly + 2.0 / 3.0 * (op.cy - ly);
                    // Worked: from (0,0) with control (3,3) to (6,0), the cubic controls come out
                    // as (2,2) and (4,2).
                    double c2x = op.x + 2.0 / 3.0 * (op.cx - op.x);
                    double c2y = op.y + 2.0 / 3.0 * (op.cy - op.y);
                    num(c1x), num(c1y), num(c2x), num(c2y), num(op.x), num(op.y);
                    raw("curveto\n");
                    break;
                }
            }
            // Every kind ends at (x, y), so the next curve starts from here.
            lx = op.x, ly = op.y;
        }
        if (close) raw("closepath\n");
    }
    // Width and dash are written before every stroke, since the graphics state keeps the previous
    // item's values; an empty dash list gives "[] 0 setdash", a solid line.
    void pen(const Item& it) {
        num(it.width), raw("setlinewidth [");
        for (int d : it.dash)
            num(d);
        raw("] 0 setdash\n");
    }
    // Writes a string literal: parentheses and backslashes get a backslash, and bytes outside
    // printable ASCII become three octal digits, so byte 233 is written \351.
    void escaped(const std::string& s) {
        out_ += '(';
        for (unsigned char ch : s) {
            if (ch == '(' || ch == ')' || ch == '\\') {
                out_ += '\\';
                out_ += static_cast<char>(ch);
            } else if (ch < 32 || ch > 126) {
                char b[8];
                std::snprintf(b, sizeof b, "\\%03o", ch);
                out_ += b;
            } else {
                out_ += static_cast<char>(ch);
            }
        }
        out_ += ')';
    }

  private:
    std::string& out_;
};

// Non-ASCII text: the standard fonts only carry Latin-1, so fold UTF-8 into it and mark the rest.
std::string to_latin1(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            r += static_cast<char>(c);
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < s.size()) {
            unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            r += cp < 0x100 ? static_cast<char>(cp) : '?';
            i += 2;
        } else {
            // A three- or four-byte lead is skipped with its whole sequence as one '?', and any
            // other byte alone; a lead near the end can push i past the size, which just ends the
            // loop.
            std::size_t len = (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
            r += '?';
            i += len;
        }
    }
    return r;
}

}  // namespace

std::string write_postscript(const Canvas& cv, const PostScriptOptions& opt) {
    std::string out;
    // Room for the fixed prolog plus a rough share per item, to limit regrowth.
    out.reserve(4096 + cv.size() * 96);
    Writer w(out);
    const int W = cv.width(), H = cv.height();
    char head[512];
    // "%%" in the format prints one "%", so the DSC lines come out as "%%BoundingBox" and so on;
    // the box is the canvas size, one unit per pixel.
    std::snprintf(head, sizeof head,
                  "%%!PS-Adobe-3.0 EPSF-3.0\n"
                  "%%%%Creator: QuillMarch\n"
                  "%%%%BoundingBox: 0 0 %d %d\n"
                  "%%%%LanguageLevel: 2\n"
                  "%%%%Pages: 1\n"
                  "%%%%EndComments\n",
                  W, H);
    out += head;
    // qmpat: r g b pattern -> fill through an uncoloured 8 x 8 stipple cell.
    // qmoval: an ellipse path in the box x1 y1 x2 y2; only the matrix is saved and restored,
    // because grestore would also drop the path.
    out +=
        "%%BeginProlog\n"
        "/qmmkpat { /qmbits exch def << /PatternType 1 /PaintType 2 /TilingType 1\n"
        "  /BBox [0 0 8 8] /XStep 8 /YStep 8 /Bits qmbits\n"
        "  /PaintProc { begin 8 8 true [1 0 0 1 0 0] Bits imagemask end } >>\n"
        "  matrix makepattern } bind def\n"
        "/qmpat { [/Pattern /DeviceRGB] setcolorspace setcolor } bind def\n"
        "/qmoval { /qy2 exch def /qx2 exch def /qy1 exch def /qx1 exch def\n"
        "  newpath matrix currentmatrix qx1 qx2 add 2 div qy1 qy2 add 2 div translate\n"
        "  qx2 qx1 sub 2 div dup 0 eq { pop 0.0001 } if\n"
        "  qy2 qy1 sub 2 div dup 0 eq { pop 0.0001 } if\n"
        "  scale 1 0 moveto 0 0 1 0 360 arc closepath setmatrix } bind def\n"
        "/qmfont { exch findfont exch scalefont setfont } bind def\n"
        "%%EndProlog\n"
        "%%Page: 1 1\n"
        "save\n";
    // Patterns are made once, before the page is flipped.
    for (Stipple st : {Stipple::Gray12, Stipple::Gray25, Stipple::Gray50, Stipple::Gray75}) {
        // The name is QMst plus the cell's hex, the same name Writer::color writes; the hex in
        // angle brackets gives the pattern its bits.
        out += "/QMst";
        out += stipple_hex(st);
        out += " <";
        out += stipple_hex(st);
        out += "> qmmkpat def\n";
    }
    // Clips to the canvas, then flips: "0 H translate 1 -1 scale" maps canvas (x, y) to page (x, H
    // - y), so with H = 400 a point at canvas y 10 lands 390 up the page.
    std::snprintf(head, sizeof head,
                  "newpath 0 0 moveto %d 0 lineto %d %d lineto 0 %d lineto closepath clip\n"
                  "0 %d translate 1 -1 scale\n0 setlinecap 0 setlinejoin 2 setmiterlimit\n",
                  W, W, H, H, H);
    out += head;
    // Needs both the option and a background colour; the fill covers the clipped page before any
    // item.
    if (opt.with_background && cv.background) {
        w.color(*cv.background, Stipple::None);
        std::snprintf(head, sizeof head, "0 0 %d %d rectfill\n", W, H);
        out += head;
    }

    std::vector<PathOp> ops;
    for (const Item& it : cv.items()) {
        const auto& c = it.coords;
        switch (it.kind) {
            case ItemKind::Line: {
                // A line is stroked in its fill colour and needs at least two points (four
                // numbers) and a positive width; without a fill nothing is drawn.
                if (!it.fill || c.size() < 4 || it.width <= 0) break;
                build_path(c, it.smooth, false, ops);
                w.raw("newpath\n");
                w.path(ops, false);
                w.pen(it);
                w.color(*it.fill, it.stipple);
                w.raw("stroke\n");
                break;
            }
            case ItemKind::Polygon: {
                if (c.size() < 4) break;
                // The path is built once and written twice, for the fill and then the outline, so
                // the outline lies on top.
                build_path(c, it.smooth, true, ops);
                if (it.fill) {
                    w.raw("newpath\n");
                    w.path(ops, true);
                    w.color(*it.fill, it.stipple);
                    w.raw("fill\n");
                }
                if (it.outline && it.width > 0) {
                    w.raw("newpath\n");
                    w.path(ops, true);
                    w.pen(it);
                    // Outlines ignore the item's stipple; only fills use it.
                    w.color(*it.outline, Stipple::None);
                    w.raw("stroke\n");
                }
                break;
            }
            case ItemKind::Rectangle:
            case ItemKind::Oval: {
                if (c.size() < 4) break;
                // Corners are sorted so that either order of the two points gives the same box.
                double x1 = std::min(c[0], c[2]), x2 = std::max(c[0], c[2]);
                double y1 = std::min(c[1], c[3]), y2 = std::max(c[1], c[3]);
                // The shape is written again before each paint, since fill and stroke both consume
                // the current path.
                auto shape = [&] {
                    if (it.kind == ItemKind::Oval) {
                        w.num(x1), w.num(y1), w.num(x2), w.num(y2), w.raw("qmoval\n");
                    } else {
                        w.raw("newpath "), w.num(x1), w.num(y1), w.raw("moveto "), w.num(x2);
                        w.num(y1), w.raw("lineto "), w.num(x2), w.num(y2), w.raw("lineto ");
                        w.num(x1), w.num(y2), w.raw("lineto closepath\n");
                    }
                };
                if (it.fill) {
                    shape();
                    w.color(*it.fill, it.stipple);
                    w.raw("fill\n");
                }
                if (it.outline && it.width > 0) {
                    shape();
                    w.pen(it);
                    w.color(*it.outline, Stipple::None);
                    w.raw("stroke\n");
                }
                break;
            }
            case ItemKind::Arc: {
                if (c.size() < 4) break;
                double x1 = std::min(c[0], c[2]), x2 = std::max(c[0], c[2]);
                double y1 = std::min(c[1], c[3]), y2 = std::max(c[1], c[3]);
                double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
                // A flat box would scale by zero, so the radius is held at 1e-4 instead, as qmoval
                // does.
                double rx = std::max((x2 - x1) / 2, 1e-4), ry = std::max((y2 - y1) / 2, 1e-4);
                // Canvas angles turn counter-clockwise on screen; with y flipped that is arcn.
                double a0 = -it.start, a1 = -(it.start + it.extent);
                // The unit circle is drawn under a translate and scale to the ellipse, and
                // setmatrix restores the matrix saved by currentmatrix before the stroke, so the
                // pen width is not stretched by rx and ry.
                auto shape = [&](bool closed_shape) {
                    w.raw("newpath matrix currentmatrix ");
                    w.num(cx), w.num(cy), w.raw("translate "), w.num(rx), w.num(ry);
                    w.raw("scale ");
                    const bool pie = it.style == ArcStyle::PieSlice;
                    // A pie slice starts at the centre, so closing the path adds both radii.
                    if (pie) w.raw("0 0 moveto ");
                    w.raw("0 0 1 "), w.num(a0), w.num(a1);
                    // Worked: start 30, extent 90 gives a0 = -30 and a1 = -120, drawn with arcn; a
                    // negative extent switches to arc, so the sweep still runs the screen's way.
                    w.raw(it.extent >= 0 ? "arcn " : "arc ");
                    // Chord and pie-slice outlines are closed; a plain arc stays open and is only
                    // stroked.
                    if (closed_shape || it.style != ArcStyle::Arc) w.raw("closepath ");
                    w.raw("setmatrix\n");
                };
                // A plain arc has no area to fill.
                if (it.fill && it.style != ArcStyle::Arc) {
                    shape(true);
                    w.color(*it.fill, it.stipple);
                    w.raw("fill\n");
                }
                if (it.outline && it.width > 0) {
                    shape(false);
                    w.pen(it);
                    w.color(*it.outline, Stipple::None);
                    w.raw("stroke\n");
                }
                break;
            }
            case ItemKind::Text: {
                if (!it.fill || it.text.empty() || c.size() < 2) break;
                const double px = font_pixels(it.font, opt.px_per_point);
                // Writes "/Name size qmfont"; the prolog's qmfont looks the name up with findfont
                // and scales it to px units.
                w.raw("/"), w.raw(postscript_font_name(it.font).c_str()), w.raw(" ");
                w.num(px), w.raw("qmfont\n");
                w.color(*it.fill, it.stipple);
                // Anchored as on screen: vertically from the font's ascent and descent here,
                // horizontally from the string's width, which only the interpreter knows.
                const double baseline = place_text(c[0], c[1], it.anchor, px, 0.0).baseline;
                // Only the horizontal fraction is used here; the page computes x - fx * width, so
                // a Center label 40 units wide at x 100 starts at 80.
                const double fx = anchor_fractions(it.anchor).x;
                w.raw("gsave ");
                w.escaped(to_latin1(it.text));
                w.raw(" dup stringwidth pop ");
                w.num(-fx), w.raw("mul ");
                w.num(c[0]), w.raw("add ");
                // After translating to the anchor x and the baseline, "1 -1 scale" undoes the page
                // flip for the glyphs alone, which would otherwise show upside down; grestore
                // brings the flipped matrix back for the next item.
                w.num(baseline), w.raw("translate 1 -1 scale 0 0 moveto show grestore\n");
                break;
            }
        }
    }
    // restore pairs with the save made before the patterns, clip and flip.
    out += "restore\nshowpage\n%%Trailer\n%%EOF\n";
    return out;
}

}  // namespace qm
