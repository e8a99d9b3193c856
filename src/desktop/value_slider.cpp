/*
 * Wraps a QSlider in a widget whose top margin leaves room for one line of text, where the
 * slider's value is painted. Each valueChanged schedules a repaint. paintEvent maps the value to
 * the handle's centre and keeps the text inside the widget. Font or style changes reset the margin
 * so the line still fits.
 */
#include "desktop/value_slider.h"

#include <QEvent>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>

namespace qm {

ValueSlider::ValueSlider(int minimum, int maximum, int length, QWidget* parent)
    : QWidget(parent), slider_(new QSlider(Qt::Horizontal, this)) {
    slider_->setRange(minimum, maximum);
    slider_->setFixedSize(length, kTrough);
    slider_->setFocusPolicy(Qt::NoFocus);  // no focus border
    auto* box = new QVBoxLayout(this);
    // The top margin must equal text_height(), the height of the rectangle paintEvent draws into.
    box->setContentsMargins(0, text_height(), 0, 0);
    box->setSpacing(0);
    box->addWidget(slider_);
    connect(slider_, &QSlider::valueChanged, this, [this] { update(); });
}

int ValueSlider::value() const {
    return slider_->value();
}

void ValueSlider::set_value(int value) {
    slider_->setValue(value);
}

int ValueSlider::text_height() const {
    return fontMetrics().height() + 2;
}

void ValueSlider::changeEvent(QEvent* event) {
    // The value's line grows with the font (a style sheet sets it after construction).
    const bool restyled =
        event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange;
    if (restyled && layout()) layout()->setContentsMargins(0, text_height(), 0, 0);
    QWidget::changeEvent(event);
}

void ValueSlider::paintEvent(QPaintEvent*) {
    const int span = slider_->maximum() - slider_->minimum();
    // An empty range (minimum equal to maximum) puts the text at the left end instead of dividing
    // by zero.
    const double at = span > 0 ? double(slider_->value() - slider_->minimum()) / span : 0.0;
    // For a range 0..100 at 50 on a 200-pixel slider: 15 + round(0.5 * 170) = 100, the handle's
    // middle.
    const int centre =
        slider_->x() + kHandle / 2 + static_cast<int>(at * (slider_->width() - kHandle) + 0.5);
    const QString text = QString::number(slider_->value());
    const int w = fontMetrics().horizontalAdvance(text);
    // Centred over the handle, but never cut off at either end.
    const int x = std::clamp(centre - w / 2, 0, std::max(0, width() - w));
    QPainter p(this);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.setFont(font());
    p.drawText(QRect(x, 0, w, text_height()), Qt::AlignCenter, text);
}

}  // namespace qm
