#pragma once

#include <QWidget>

class QSlider;

namespace qm {

// A horizontal slider that shows its current value above the handle, following it as it moves.
// The value is painted in the widget's text colour (its disabled one while disabled).
class ValueSlider : public QWidget {
  public:
    ValueSlider(int minimum, int maximum, int length, QWidget* parent = nullptr);

    QSlider* slider() const { return slider_; }
    int value() const;
    void set_value(int value);

    // Thickness of the trough and length of the handle, in pixels; the style sheet draws them
    // at these sizes.
    static constexpr int kTrough = 15;
    static constexpr int kHandle = 30;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    int text_height() const;

    QSlider* slider_;
};

}  // namespace qm
