/*
 * Shows one small control as its own borderless, always-on-top window that never takes the focus,
 * painted from that control's look: its background, or hover colour while the mouse is over it,
 * with its text centred in the font it was given. Entering and leaving flip the hover flag and
 * repaint. Presses, moves and releases are handed to optional callbacks that the owner sets.
 */
#include "desktop/control_window.h"

#include <QMouseEvent>
#include <QPainter>

namespace qm {

namespace {
QColor colour(std::string_view text) {
    // A name the string does not give as a colour yields an invalid QColor.
    return QColor(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

Qt::CursorShape cursor_of(std::string_view name) {
    if (name == "fleur") return Qt::SizeAllCursor;
    if (name == "sb_h_double_arrow") return Qt::SizeHorCursor;
    // Any name other than these two gives the pointing hand.
    return Qt::PointingHandCursor;
}
}  // namespace

ControlWindow::ControlWindow(Control control, const QFont& glyph_font)
    : control_(control), font_(glyph_font) {
    const ControlLook& look = control_look(control);
    setWindowTitle(QStringLiteral("QuillMarch control"));
    // Override-redirect like the strip, so no window manager frames it, lists it or gives it the
    // focus; it must still get the mouse the strip lets fall through.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                   Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setCursor(cursor_of(look.cursor));
    // With tracking off, move events come only while a button is held, so on_move sees drags
    // alone.
    setMouseTracking(false);
    QPalette p = palette();
    p.setColor(QPalette::Window, colour(look.background));
    setPalette(p);
    // The background is filled by paintEvent over the whole rectangle instead.
    setAutoFillBackground(false);
}

void ControlWindow::paintEvent(QPaintEvent*) {
    const ControlLook& look = control_look(control_);
    QPainter p(this);
    p.fillRect(rect(), colour(hovered_ ? look.hover : look.background));
    // A control without text is painted as its fill alone.
    if (look.text.empty()) return;
    p.setPen(colour(look.text_colour));
    p.setFont(font_);
    p.drawText(rect(), Qt::AlignCenter,
               QString::fromUtf8(look.text.data(), static_cast<int>(look.text.size())));
}

void ControlWindow::enterEvent(QEnterEvent*) {
    hovered_ = true;
    update();
}

void ControlWindow::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

void ControlWindow::mousePressEvent(QMouseEvent* event) {
    // An unset callback leaves the event to go unanswered here.
    if (on_press) on_press(event);
}

void ControlWindow::mouseMoveEvent(QMouseEvent* event) {
    if (on_move) on_move(event);
}

void ControlWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (on_release) on_release(event);
}

}  // namespace qm
