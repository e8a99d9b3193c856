/*
 * Builds the settings window from a SettingsForm and turns its controls back into one. The
 * constructor copies the form and applies the shared style, the font and the style sheet. It then
 * asks each build_ method for a tab; those methods read form_ and set the control pointers, so the
 * pointers exist before the enable links at the end use them. collect starts from a copy of form_
 * and overwrites each edited field from its control. save, cancel, reset_stats and the title bar's
 * close button only call the matching Actions callback, and fall back to hiding or to the default
 * close when that callback is empty.
 */
#include "desktop/settings_window.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "base/numeric.h"
#include "desktop/settings_look.h"
#include "desktop/settings_style.h"
#include "desktop/value_slider.h"

namespace qm {

namespace {
// Qt reads the std::string as UTF-8. The two overloads differ only in argument type, so text(x)
// converts in either direction.
QString text(const std::string& s) {
    return QString::fromStdString(s);
}

std::string text(const QString& s) {
    return s.toStdString();
}
}  // namespace

SettingsWindow::SettingsWindow(SettingsForm form, const QFont& font, double ui_scale,
                               Actions actions)
    : form_(std::move(form)), actions_(std::move(actions)), pad_(round_int(10 * ui_scale)) {
    setWindowTitle(QStringLiteral("QuillMarch Settings"));
    // The window stays above other windows. On Windows the fixed-size hint asks for a frame
    // without a resize border, which matches the fixed size constraint set below.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose, false);  // the shell decides when it goes
    // What the style sheet leaves alone looks the same on every system, and reaches every
    // control through the style sheet.
    setStyle(SettingsStyle::shared());
    // The font is set before any tab is built, because entry, option_menu and the spin box width
    // all measure font() while they build.
    setFont(font);
    setStyleSheet(settings_style_sheet(ui_scale));

    tabs_ = new QTabWidget;
    // The tab bar takes no keyboard focus. Tabs keep their natural width instead of filling the
    // bar, and with scroll buttons off every tab is laid out in full.
    tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
    tabs_->tabBar()->setExpanding(false);
    tabs_->setUsesScrollButtons(false);
    // Tabs appear in this order. Each build_ call also sets the control pointers that collect and
    // the enable links below read.
    tabs_->addTab(build_general(), QStringLiteral("General"));
    tabs_->addTab(build_acts(), QStringLiteral("Acts"));
    tabs_->addTab(build_appearance(), QStringLiteral("Appearance"));
    tabs_->addTab(build_advanced(), QStringLiteral("Advanced"));
    tabs_->addTab(build_stats(), QStringLiteral("Stats"));

    auto* notebook = new QVBoxLayout;
    // There is no bottom margin here, because the button bar below brings its own 4-pixel top gap.
    notebook->setContentsMargins(pad_, pad_, pad_, 0);
    notebook->addWidget(tabs_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(notebook);
    column->addWidget(build_button_bar());
    // The window keeps the size its contents ask for: it cannot be resized.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // A control that is switched off keeps its value and still hands it over.
    seed_->setEnabled(demo_->isChecked());
    // The links only react to later toggles, so the initial enabled states are set by hand first.
    volume_->setEnabled(sound_->isChecked());
    connect(demo_, &QCheckBox::toggled, seed_, &QWidget::setEnabled);
    connect(sound_, &QCheckBox::toggled, volume_, &QWidget::setEnabled);
}

// A three-column grid with equal stretch puts Save in the left column and Cancel in the right and
// leaves the middle empty. Each button's cell adds 5 pixels on the side that faces the middle.
QWidget* SettingsWindow::build_button_bar() {
    auto* bar = new QWidget;
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(pad_, 4, pad_, pad_);
    grid->setSpacing(0);
    auto* save = new QPushButton(QStringLiteral("Save"));
    // The object names let the style sheet style the two buttons apart.
    save->setObjectName(QStringLiteral("save"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* save_cell = new QHBoxLayout;
    save_cell->setContentsMargins(0, 0, 5, 0);
    save_cell->addWidget(save);
    auto* cancel_cell = new QHBoxLayout;
    cancel_cell->setContentsMargins(5, 0, 0, 0);
    cancel_cell->addWidget(cancel);
    grid->addLayout(save_cell, 0, 0);
    grid->addLayout(cancel_cell, 0, 2);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    // The lambdas call the private save and cancel. Passing this as the context object drops the
    // connections if the window goes first.
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    connect(cancel, &QPushButton::clicked, this, [this] { this->cancel(); });
    return bar;
}

QLineEdit* SettingsWindow::entry(const std::string& value, int chars) const {
    auto* e = new QLineEdit(text(value));
    // Room for `chars` digits inside the frame (border and padding of the style sheet, and the
    // line edit's own margin).
    e->setFixedWidth(QFontMetrics(font()).horizontalAdvance(QString(chars, QLatin1Char('0'))) + 12);
    return e;
}

QComboBox* SettingsWindow::option_menu(const std::vector<std::string>& choices,
                                       const std::string& current) const {
    auto* menu = new QComboBox;
    // Items are added in the order of `choices`, so item indexes match positions in the list.
    // findText maps `current` back to its index, or -1 when it is absent.
    for (const std::string& c : choices)
        menu->addItem(text(c));
    // A text that is not among the choices shows the first one, which is also what saving
    // would make of the unknown text.
    menu->setCurrentIndex(std::max(0, menu->findText(text(current))));
    menu->view()->setFont(font());  // the drop-down list is a window of its own
    return menu;
}

SettingsForm SettingsWindow::collect() const {
    // Copying form_ first carries fields with no control through unchanged, such as the choice
    // lists, the theme table, the width range and the labels.
    SettingsForm f = form_;
    f.scale_choice = text(scale_->currentText());
    f.demo_mode = demo_->isChecked();
    f.demo_seed = text(seed_->text());
    f.sound_enabled = sound_->isChecked();
    f.sound_volume = volume_->value();

    // acts_ holds one box per entry of form_.acts in the same order, so index i pairs a box with
    // its act.
    for (std::size_t i = 0; i < acts_.size() && i < f.acts.size(); ++i)
        f.acts[i].second = acts_[i]->isChecked();
    // cleanText drops the spin box's prefix, suffix and surrounding spaces and leaves the number
    // as text, 3 to 7.
    f.visible_count = text(visible_->cleanText());
    f.rotation_minutes = text(rotation_->text());
    f.pinned_choice = text(pinned_->currentText());

    // checkedId is -1 when no radio is checked, which happens when no theme matched form_.theme;
    // the copied theme then stays. Otherwise the id is the index that build_appearance gave into
    // the same themes list.
    if (const int t = themes_->checkedId(); t >= 0) f.theme = f.themes[std::size_t(t)].first;
    f.auto_seasonal = seasonal_->isChecked();
    // These keys follow the radio order in build_appearance: id 0 is transparent, 1 is solid and 2
    // is gradient. With no radio checked, the copied mode stays.
    static constexpr const char* kModes[] = {"transparent", "solid", "gradient"};
    if (const int b = backgrounds_->checkedId(); b >= 0) f.background_mode = kModes[b];
    f.background_color = text(solid_->text());
    f.gradient_top = text(gradient_top_->text());
    f.gradient_bottom = text(gradient_bottom_->text());
    f.edge = text(edge_->currentText());
    f.full_width = full_width_->isChecked();
    // A ticked full-width box stores width_max whatever the slider shows. With a range of, say,
    // 200 to 1600, the width becomes 1600.
    f.width = f.full_width ? f.width_max : width_->value();

    f.autostart = autostart_->isChecked();
    f.monitor_choice = text(monitor_->currentText());
    f.check_for_updates = updates_->isChecked();
    for (std::size_t i = 0; i < stats_values_.size(); ++i)
        f.stats_values[i] = text(stats_values_[i]->text());
    return f;
}

void SettingsWindow::save() {
    // Saving does not close the window; the callback decides what follows. Without a save callback
    // the button does nothing.
    if (actions_.save) actions_.save(collect());
}

void SettingsWindow::cancel() {
    // Without a cancel callback the window is only hidden. WA_DeleteOnClose is off, so it is not
    // destroyed.
    if (actions_.cancel) {
        actions_.cancel();
    } else {
        hide();
    }
}

void SettingsWindow::reset_stats() {
    if (!actions_.reset_stats) return;
    // The callback resets the statistics and returns seven texts, which replace the labels in
    // order. form_ keeps the old values, so collect takes its stats_values only from the labels.
    const std::array<std::string, 7> values = actions_.reset_stats();
    for (std::size_t i = 0; i < values.size(); ++i)
        stats_values_[i]->setText(text(values[i]));
}

// The title bar's close button is "Cancel": the shell destroys the window.
void SettingsWindow::closeEvent(QCloseEvent* event) {
    // Without a cancel callback the default close handling runs. With one, the event is ignored so
    // Qt keeps the window, and the callback decides what happens.
    if (!actions_.cancel) return QWidget::closeEvent(event);
    event->ignore();
    actions_.cancel();
}

// The address is the QUILLMARCH_SITE host fixed at build time, followed by a fixed path and query.
QUrl settings_download_url() {
    return QUrl(QStringLiteral("https://%1/download?src=desktop-settings")
                    .arg(QStringLiteral(QUILLMARCH_SITE)));
}

}  // namespace qm
