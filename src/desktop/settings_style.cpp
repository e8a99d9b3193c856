/*
 * Paints the settings window's controls in the dark palette through a proxy over Qt's Fusion
 * style. Check and radio indicators are drawn by hand and sized to the font. Spin boxes get their
 * own button geometry and fill, and combo boxes are flat with a drawn arrow. Everything else falls
 * through to Fusion. One shared instance, parented to the application, is handed out by shared().
 */
#include "desktop/settings_style.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <algorithm>

#include "desktop/settings_look.h"

namespace qm {

namespace {
QColor colour(const char* text) {
    // QLatin1String suffices because the palette entries are plain ASCII hex strings.
    return QColor(QLatin1String(text));
}

// The colour of a mark: the text colour, or grey on a control that is switched off.
QColor mark_colour(const QStyleOption* option) {
    const bool on = option->state & QStyle::State_Enabled;
    return colour(on ? settings_colour::kText : settings_colour::kDisabled);
}

// A filled triangle pointing up or down in the middle of `r`.
void draw_arrow(QPainter* painter, const QRectF& r, bool up, const QColor& fill) {
    const QPointF c = r.center();
    // The triangle's half-width is 30% of the rect's shorter side, never under 3 px; a 20 x 12
    // rect gives 3.6.
    const double half = std::max(3.0, std::min(r.width(), r.height()) * 0.3);
    // The triangle is half as tall as it is wide. Its base sits on the side opposite the tip, so
    // an upward arrow has its base below the centre and its tip above it.
    const double dy = up ? -half / 2 : half / 2;
    const QPointF tip[] = {
        {c.x() - half, c.y() - dy}, {c.x() + half, c.y() - dy}, {c.x(), c.y() + dy}};
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawPolygon(tip, 3);
    painter->restore();
}

QColor arrow_colour(const QStyleOption* option) {
    const bool on = option->state & QStyle::State_Enabled;
    return colour(on ? settings_colour::kFieldText : settings_colour::kDisabled);
}
}  // namespace

SettingsStyle::SettingsStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

QStyle* SettingsStyle::shared() {
    // A QPointer turns null if the application deletes the style, so a later call builds a new
    // style instead of returning a dangling pointer.
    static QPointer<QStyle> style;
    if (!style) {
        style = new SettingsStyle;
        // Parenting to the application object ties the style's deletion to that object.
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

int SettingsStyle::spin_button_width(int font_height) {
    // The width is four fifths of the font height, at least 14 px; a 25 px font gives 20, and a 15
    // px font gives 14.
    return std::max(14, font_height * 4 / 5);
}

// The spin box's buttons grow with the font: each half as tall as the box, at its right end inside
// the one-pixel border; the text sits in the rest.
QRect SettingsStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                    SubControl part, const QWidget* widget) const {
    if (control != CC_SpinBox) return QProxyStyle::subControlRect(control, option, part, widget);
    const QRect inner = option->rect.adjusted(1, 1, -1, -1);
    // Without a widget, the inner height stands in for the font height.
    const int bw = spin_button_width(widget ? widget->fontMetrics().height() : inner.height());
    // Up takes the floor half and down takes the rest, so an inner height of 21 splits into 10 and
    // 11 with no gap between them.
    const int half = inner.height() / 2;
    switch (part) {
        case SC_SpinBoxUp:
            return QRect(inner.right() - bw + 1, inner.top(), bw, half);
        case SC_SpinBoxDown:
            return QRect(inner.right() - bw + 1, inner.top() + half, bw, inner.height() - half);
        case SC_SpinBoxEditField:
            // The edit field keeps 2 px on its left and 2 px before the buttons.
            return inner.adjusted(2, 0, -bw - 2, 0);
        case SC_SpinBoxFrame:
            return option->rect;
        default:
            return QProxyStyle::subControlRect(control, option, part, widget);
    }
}

int SettingsStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const {
    switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            // As tall as the letters, so the boxes grow with the UI scale as the text does.
            if (widget) return std::max(11, widget->fontMetrics().ascent());
            break;
        default:
            break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void SettingsStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    // The half-pixel inset puts one-pixel antialiased outlines on pixel centres, so they stay
    // sharp inside the rect.
    const QRectF r = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (element) {
        case PE_IndicatorCheckBox: {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(colour(settings_colour::kPressed));
            painter->setBrush(colour(settings_colour::kField));
            painter->drawRect(r);
            if (option->state & State_On) {
                const double w = r.width(), h = r.height();
                // The tick's pen scales with the box: a seventh of its width, but at least 1.5 px.
                QPen pen(mark_colour(option), std::max(1.5, w / 7.0));
                pen.setCapStyle(Qt::RoundCap);
                pen.setJoinStyle(Qt::RoundJoin);
                painter->setPen(pen);
                // The tick's points are fractions of the box: from the left middle, down to the
                // lower centre, then up to the upper right.
                const QPointF tick[] = {{r.left() + w * 0.22, r.top() + h * 0.52},
                                        {r.left() + w * 0.42, r.top() + h * 0.74},
                                        {r.left() + w * 0.78, r.top() + h * 0.28}};
                painter->drawPolyline(tick, 3);
            }
            painter->restore();
            return;
        }
        case PE_IndicatorRadioButton: {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(colour(settings_colour::kPressed));
            painter->setBrush(colour(settings_colour::kField));
            painter->drawEllipse(r);
            if (option->state & State_On) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(mark_colour(option));
                // The dot is inset 28% on each side, which leaves it 44% of the ring's width.
                const double inset = r.width() * 0.28;
                painter->drawEllipse(r.adjusted(inset, inset, -inset, -inset));
            }
            painter->restore();
            return;
        }
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void SettingsStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                       QPainter* painter, const QWidget* widget) const {
    switch (control) {
        case CC_ComboBox: {
            // Flat in the button colour of its state (the style sheet's), no frame, no focus
            // border; the arrow at the right.
            painter->fillRect(option->rect, option->palette.button());
            // Only spin boxes are overridden in subControlRect, so this arrow rect comes from
            // Fusion's geometry.
            const QRect arrow = subControlRect(control, option, SC_ComboBoxArrow, widget);
            draw_arrow(painter, arrow, false, arrow_colour(option));
            return;
        }
        case CC_SpinBox: {
            // Like an entry, with the two buttons of the tab buttons' colour.
            const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
            painter->fillRect(option->rect, option->palette.base());
            painter->save();
            painter->setPen(colour(settings_colour::kHover));
            painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
            painter->restore();
            for (const SubControl part : {SC_SpinBoxUp, SC_SpinBoxDown}) {
                const QRect r = subControlRect(control, option, part, widget);
                // A button looks pressed only while it is the active sub-control and the control
                // is sunken.
                const bool pressed =
                    spin && (spin->activeSubControls & part) && (option->state & State_Sunken);
                painter->fillRect(
                    r, colour(pressed ? settings_colour::kPressed : settings_colour::kHover));
                draw_arrow(painter, r, part == SC_SpinBoxUp, arrow_colour(option));
            }
            return;
        }
        default:
            QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
}

}  // namespace qm
