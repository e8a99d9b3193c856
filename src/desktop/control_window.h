#pragma once

#include <QWidget>
#include <functional>

#include "show/chrome.h"

class QMouseEvent;

namespace qm {

// One of the small windows on the strip that receive the mouse: a coloured square (or bar) with
// a glyph, a pointer shape and a hover colour. It never takes the keyboard focus and has no
// taskbar entry; what its mouse events mean is the shell's to decide.
class ControlWindow : public QWidget {
  public:
    ControlWindow(Control control, const QFont& glyph_font);

    Control control() const { return control_; }
    bool hovered() const { return hovered_; }

    std::function<void(QMouseEvent*)> on_press, on_move, on_release;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    Control control_;
    QFont font_;
    bool hovered_ = false;
};

}  // namespace qm
