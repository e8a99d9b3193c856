#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

namespace qm {

// The space above and below one row, in pixels.
struct Gaps {
    int above = 0;
    int below = 0;
};

// The rows of one settings tab: two columns, the second taking all extra width, every cell with
// margins of its own (the row's gaps above and below, pad at the sides), the rows packed at the
// top. Cells are placed in the order they are added, one row each.
class SettingsGrid {
  public:
    SettingsGrid(QWidget* page, int pad);

    // How the control of a labelled row sits in the second column.
    enum class Fit { Left, Stretch, Right };

    // A label in the first column (pad on both sides) and its control in the second (pad on the
    // right only). The label names the control as its buddy.
    QLabel* add_row(const QString& label, QWidget* control, Gaps gaps, Fit fit = Fit::Left);
    // A widget across both columns, pad on both sides, at the left.
    void add_spanning(QWidget* widget, Gaps gaps);
    // A widget in the first column alone, its left margin `indent` more than pad.
    void add_first(QWidget* widget, Gaps gaps, int indent = 0);

  private:
    void place(QWidget* widget, int column, int span, int left, int right, Gaps gaps, Fit fit);

    QGridLayout* grid_;
    int pad_;
    int row_ = 0;
};

}  // namespace qm
