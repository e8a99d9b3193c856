/*
 * Builds and manages the canvas's display list. Every create call goes through make, which fills
 * the next spare slot, resolves colour texts against the kind's default and bumps static_version_
 * for static items. delete_layer and clear only shrink the live count, so later creates reuse the
 * old items' storage, and the version also moves whenever static items go.
 */
#include "canvas/canvas.h"

#include <utility>

namespace qm {

namespace {
constexpr Color kBlack{0, 0, 0};

// An unset colour takes the kind's default, black or none; a set text is parsed, so an empty or
// bad text gives none.
std::optional<Color> resolve(const std::optional<std::string_view>& text, bool on_by_default) {
    if (!text) return on_by_default ? std::optional<Color>(kBlack) : std::nullopt;
    return parse_color(*text);
}
}  // namespace

std::optional<Stipple> parse_stipple(std::string_view name) {
    // The empty name means no stipple; any other unknown name gives nothing, so a caller can tell
    // it from None.
    if (name.empty()) return Stipple::None;
    if (name == "gray12") return Stipple::Gray12;
    if (name == "gray25") return Stipple::Gray25;
    if (name == "gray50") return Stipple::Gray50;
    if (name == "gray75") return Stipple::Gray75;
    return std::nullopt;
}

double stipple_opacity(Stipple s) {
    switch (s) {
        case Stipple::Gray12:
            return 0.125;
        case Stipple::Gray25:
            return 0.25;
        case Stipple::Gray50:
            return 0.5;
        case Stipple::Gray75:
            return 0.75;
        case Stipple::None:
            break;
    }
    return 1.0;
}

Item& Canvas::make(ItemKind kind, std::span<const double> pts, const Opt& o, bool filled_default,
                   bool outlined_default) {
    // Slots past live_ are spares from deleted items, and a slot is added only when none is left.
    // Growing the vector can move every item, so a returned reference holds only until the next
    // create.
    if (live_ == items_.size()) items_.emplace_back();
    Item& it = items_[live_++];
    it.kind = kind;
    it.layer = o.layer;
    // assign reuses the spare's capacity when it is large enough, so a canvas that has reached its
    // size allocates nothing here.
    it.coords.assign(pts.begin(), pts.end());
    it.fill = resolve(o.fill, filled_default);
    it.outline = resolve(o.outline, outlined_default);
    it.width = o.width;
    it.dash.assign(o.dash.begin(), o.dash.end());
    it.smooth = o.smooth;
    it.stipple = o.stipple;
    it.start = o.start;
    it.extent = o.extent;
    it.style = o.style;
    it.font = o.font;
    it.anchor = o.anchor;
    // A reused spare still holds its old text; clearing it keeps non-text items empty.
    it.text.clear();
    if (it.layer == Layer::Static) ++static_version_;
    return it;
}

Item& Canvas::create_line(std::span<const double> pts, const Opt& o) {
    return make(ItemKind::Line, pts, o, true, false);
}
Item& Canvas::create_polygon(std::span<const double> pts, const Opt& o) {
    return make(ItemKind::Polygon, pts, o, true, false);
}
Item& Canvas::create_oval(double x1, double y1, double x2, double y2, const Opt& o) {
    const double p[4] = {x1, y1, x2, y2};
    return make(ItemKind::Oval, p, o, false, true);
}
Item& Canvas::create_arc(double x1, double y1, double x2, double y2, const Opt& o) {
    const double p[4] = {x1, y1, x2, y2};
    return make(ItemKind::Arc, p, o, false, true);
}
Item& Canvas::create_rectangle(double x1, double y1, double x2, double y2, const Opt& o) {
    const double p[4] = {x1, y1, x2, y2};
    return make(ItemKind::Rectangle, p, o, false, true);
}
Item& Canvas::create_text(double x, double y, std::string_view text, const Opt& o) {
    const double p[2] = {x, y};
    Item& it = make(ItemKind::Text, p, o, true, false);
    it.text.assign(text);
    return it;
}

void Canvas::delete_layer(Layer layer) {
    std::size_t w = 0;
    bool touched = false;
    for (std::size_t r = 0; r < live_; ++r) {
        if (items_[r].layer == layer) {
            touched = true;
            continue;
        }
        // Swapping keeps the order of surviving items and moves the deleted ones, with their
        // storage, behind live_ as spares. Example: layers S F S F, deleting F, leaves S S.
        if (w != r) std::swap(items_[w], items_[r]);
        ++w;
    }
    live_ = w;
    if (touched && layer == Layer::Static) ++static_version_;
}

void Canvas::clear() {
    bool had_static = count(Layer::Static) > 0;
    live_ = 0;
    if (had_static) ++static_version_;
}

std::size_t Canvas::count(Layer layer) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < live_; ++i)
        n += items_[i].layer == layer;
    return n;
}

std::size_t Canvas::count(ItemKind kind, Layer layer) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < live_; ++i)
        n += items_[i].layer == layer && items_[i].kind == kind;
    return n;
}

}  // namespace qm
