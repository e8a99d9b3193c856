// The five tabs of the settings window, row by row.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <string_view>
#include <utility>

#include "desktop/settings_grid.h"
#include "desktop/settings_style.h"
#include "desktop/settings_window.h"
#include "desktop/value_slider.h"
#include "show/menus.h"

namespace qm {

namespace {
QString text(std::string_view s) {
    // The view is decoded as UTF-8 with its explicit length, so it need not be null-terminated;
    // both literals and std::string fields pass through here.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QCheckBox* check_box(std::string_view label, bool ticked) {
    auto* box = new QCheckBox(text(label));
    box->setChecked(ticked);
    return box;
}

QWidget* page() {
    auto* w = new QWidget;
    // WA_StyledBackground lets the style sheet's background rule paint the page, which a plain
    // QWidget would otherwise skip.
    w->setAttribute(Qt::WA_StyledBackground);
    return w;
}
}  // namespace

QWidget* SettingsWindow::build_general() {
    QWidget* tab = page();
    SettingsGrid grid(tab, pad_);
    scale_ = option_menu(form_.scale_choices, form_.scale_choice);
    // A minimum of 18 characters sizes the scale menu from that count, not from its choices, so it
    // neither shrinks to the shortest entry nor grows to the longest.
    scale_->setMinimumContentsLength(18);
    scale_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    grid.add_row(QStringLiteral("Display scale"), scale_, {pad_, 4}, SettingsGrid::Fit::Stretch);
    demo_ = check_box("Demo mode (auto-animate)", form_.demo_mode);
    grid.add_spanning(demo_, {4, 2});
    // The seed entry is 12 characters wide and is enabled only while demo mode is ticked, through
    // the link in the constructor.
    seed_ = entry(form_.demo_seed, 12);
    grid.add_row(QStringLiteral("Demo seed"), seed_, {0, 6});
    sound_ = check_box("Enable sound effects", form_.sound_enabled);
    grid.add_spanning(sound_, {8, 2});
    volume_ = new ValueSlider(0, 100, 140);
    volume_->set_value(form_.sound_volume);
    grid.add_row(QStringLiteral("Sound volume"), volume_, {0, 6});
    return tab;
}

QWidget* SettingsWindow::build_acts() {
    QWidget* tab = page();
    SettingsGrid grid(tab, pad_);
    // Each act gets one box, in form order, so acts_[i] matches form_.acts[i] in collect. The
    // label is act_display_name of the stored act.
    for (const auto& [act, enabled] : form_.acts) {
        acts_.push_back(check_box(act_display_name(act), enabled));
        grid.add_first(acts_.back(), {2, 2});
    }
    visible_ = new QSpinBox;
    // The range is 3 to 7. A visible_count that is not a number starts at 5, and setValue clamps a
    // number outside the range, so "12" shows 7 and "1" shows 3.
    visible_->setRange(3, 7);
    bool ok = false;
    const int count = text(form_.visible_count).toInt(&ok);
    visible_->setValue(ok ? count : 5);
    // Five digits beside the arrows.
    const QFontMetrics digits(font());
    // The width is five '0' advances, 8 pixels of frame and padding, and the arrow column that
    // SettingsStyle gives for this font height, so the box grows with the font.
    visible_->setFixedWidth(digits.horizontalAdvance(QStringLiteral("00000")) + 8 +
                            SettingsStyle::spin_button_width(digits.height()));
    grid.add_row(QStringLiteral("Visible act count (3-7)"), visible_, {8, 2});
    rotation_ = entry(form_.rotation_minutes, 5);
    grid.add_row(QStringLiteral("Rotation interval (min)"), rotation_, {2, 2});
    // An unknown pinned_choice shows the first choice, as option_menu does for any unmatched text.
    pinned_ = option_menu(form_.pinned_choices, form_.pinned_choice);
    grid.add_row(QStringLiteral("Pinned act"), pinned_, {8, 2}, SettingsGrid::Fit::Stretch);
    return tab;
}

QWidget* SettingsWindow::build_appearance() {
    QWidget* tab = page();
    SettingsGrid grid(tab, pad_);
    // The group is parented to the tab, so it is destroyed with it. Button ids are positions in
    // form_.themes, which collect uses to read the theme key back.
    themes_ = new QButtonGroup(tab);
    for (std::size_t i = 0; i < form_.themes.size(); ++i) {
        auto* radio = new QRadioButton(text(form_.themes[i].second));
        // The radio whose key equals form_.theme starts checked. If no key matches, none is
        // checked and checkedId stays -1.
        radio->setChecked(form_.themes[i].first == form_.theme);
        themes_->addButton(radio, static_cast<int>(i));
        grid.add_first(radio, {4, 4});
    }
    seasonal_ = check_box("Auto-seasonal (pick theme by month)", form_.auto_seasonal);
    grid.add_first(seasonal_, {8, 4});
    grid.add_first(new QLabel(QStringLiteral("Background")), {10, 2});
    backgrounds_ = new QButtonGroup(tab);
    // These are display labels paired with the keys kept in the form. Their order must match
    // kModes in collect, which maps the ids 0 to 2 back to keys.
    static constexpr std::pair<const char*, const char*> kModes[] = {
        {"Transparent", "transparent"}, {"Solid Color", "solid"}, {"Gradient", "gradient"}};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(kModes[i].first));
        // An unknown background_mode leaves all three radios unchecked, and collect then keeps the
        // form's mode.
        radio->setChecked(form_.background_mode == kModes[i].second);
        backgrounds_->addButton(radio, i);
        grid.add_first(radio, {1, 1}, 10);
    }
    solid_ = entry(form_.background_color, 10);
    grid.add_row(QStringLiteral("Solid color"), solid_, {2, 2});
    gradient_top_ = entry(form_.gradient_top, 10);
    grid.add_row(QStringLiteral("Gradient top"), gradient_top_, {2, 2});
    gradient_bottom_ = entry(form_.gradient_bottom, 10);
    grid.add_row(QStringLiteral("Gradient bottom"), gradient_bottom_, {2, 2});
    edge_ = option_menu(form_.edges, form_.edge);
    grid.add_row(QStringLiteral("Position"), edge_, {10, 2}, SettingsGrid::Fit::Stretch);
    // The slider range comes from the form's width limits. The full-width box does not disable it,
    // but collect ignores its value while that box is ticked.
    width_ = new ValueSlider(form_.width_min, form_.width_max, 180);
    width_->set_value(form_.width);
    grid.add_row(QStringLiteral("Width"), width_, {4, 4});
    full_width_ = check_box("Full screen width", form_.full_width);
    grid.add_spanning(full_width_, {0, 4});
    return tab;
}

QWidget* SettingsWindow::build_advanced() {
    QWidget* tab = page();
    SettingsGrid grid(tab, pad_);
    // The autostart label comes from the form, not from a fixed string.
    autostart_ = check_box(form_.autostart_label, form_.autostart);
    grid.add_spanning(autostart_, {pad_, 4});
    monitor_ = option_menu(form_.monitor_choices, form_.monitor_choice);
    grid.add_row(QStringLiteral("Monitor"), monitor_, {4, 4}, SettingsGrid::Fit::Stretch);
    updates_ = check_box("Check for updates on startup", form_.check_for_updates);
    grid.add_spanning(updates_, {8, 2});
    // Only the page is opened; the program itself checks nothing here.
    auto* check_now = new QPushButton(QStringLiteral("Check now"));
    // The shell's open_url is used when given; otherwise the default browser opens the page
    // through QDesktopServices.
    connect(check_now, &QPushButton::clicked, this, [this] {
        if (actions_.open_url) {
            actions_.open_url(settings_download_url());
        } else {
            QDesktopServices::openUrl(settings_download_url());
        }
    });
    grid.add_spanning(check_now, {2, 8});
    auto* export_button = new QPushButton(QStringLiteral("Export diagnostics"));
    // Without an export callback the button does nothing.
    connect(export_button, &QPushButton::clicked, this, [this] {
        if (actions_.export_diagnostics) actions_.export_diagnostics();
    });
    grid.add_spanning(export_button, {8, 4});
    return tab;
}

// A snapshot taken when the window opens; only "Reset Stats" changes it.
QWidget* SettingsWindow::build_stats() {
    QWidget* tab = page();
    SettingsGrid grid(tab, pad_);
    // There is one label per stats field, seven in all, right-aligned beside its caption. The
    // shared object name lets one style sheet rule style every value label.
    for (std::size_t i = 0; i < stats_values_.size(); ++i) {
        stats_values_[i] = new QLabel(text(form_.stats_values[i]));
        stats_values_[i]->setObjectName(QStringLiteral("stats_value"));
        stats_values_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid.add_row(text(form_.stats_labels[i]), stats_values_[i], {2, 2},
                     SettingsGrid::Fit::Right);
    }
    auto* reset = new QPushButton(QStringLiteral("Reset Stats"));
    reset->setObjectName(QStringLiteral("reset_stats"));
    // The lambda reaches the private reset_stats, which rewrites these labels with the callback's
    // new texts.
    connect(reset, &QPushButton::clicked, this, [this] { reset_stats(); });
    grid.add_spanning(reset, {12, 4});
    return tab;
}

}  // namespace qm
