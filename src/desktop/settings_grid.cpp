/*
 * Lays out settings rows in a QGridLayout on the page. Each widget is wrapped in its own
 * horizontal box that carries the row's margins and alignment. Every add call fills cells of the
 * current row and then moves on to the next row.
 */
#include "desktop/settings_grid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace qm {

SettingsGrid::SettingsGrid(QWidget* page, int pad) : grid_(new QGridLayout(page)), pad_(pad) {
    grid_->setContentsMargins(0, 0, 0, 0);
    // With zero grid spacing and margins, all space between cells comes from each cell's own box
    // margins.
    grid_->setSpacing(0);
    grid_->setColumnStretch(1, 1);
}

QLabel* SettingsGrid::add_row(const QString& label, QWidget* control, Gaps gaps, Fit fit) {
    auto* name = new QLabel(label);
    // With the buddy set, the label's mnemonic moves focus to the control.
    name->setBuddy(control);
    place(name, 0, 1, pad_, pad_, gaps, Fit::Left);
    place(control, 1, 1, 0, pad_, gaps, fit);
    ++row_;
    return name;
}

void SettingsGrid::add_spanning(QWidget* widget, Gaps gaps) {
    place(widget, 0, 2, pad_, pad_, gaps, Fit::Left);
    ++row_;
}

void SettingsGrid::add_first(QWidget* widget, Gaps gaps, int indent) {
    place(widget, 0, 1, pad_ + indent, pad_, gaps, Fit::Left);
    ++row_;
}

void SettingsGrid::place(QWidget* widget, int column, int span, int left, int right, Gaps gaps,
                         Fit fit) {
    auto* cell = new QHBoxLayout;
    cell->setContentsMargins(left, gaps.above, right, gaps.below);
    cell->setSpacing(0);
    switch (fit) {
        case Fit::Left:
            cell->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case Fit::Stretch:
            cell->addWidget(widget, 1);
            break;
        case Fit::Right:
            cell->addWidget(widget, 0, Qt::AlignRight | Qt::AlignVCenter);
            break;
    }
    grid_->addLayout(cell, row_, column, 1, span);
    // The empty row under the last one takes the extra height of a tab shorter than the tallest.
    grid_->setRowStretch(row_, 0);
    grid_->setRowStretch(row_ + 1, 1);
}

}  // namespace qm
