// The settings window offscreen: its tabs and rows from a form, the controls that follow their
// checkboxes, what "Save", "Cancel", "Reset Stats" and the two actions hand to the shell, and the
// slot that keeps one window at most.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "desktop/settings_look.h"
#include "desktop/settings_window.h"
#include "desktop/settings_window_slot.h"
#include "desktop/value_slider.h"
#include "gui/settings_window_form.h"

namespace qm {
namespace {

using Row = std::vector<std::string>;

// The ratio of pixels per point follows the scale but never drops below 96/72: scale 1.0 uses
// about 1.333 and scale 1.4 uses 1.4.
std::unique_ptr<SettingsWindow> make_window(const SettingsForm& form,
                                            SettingsWindow::Actions actions = {},
                                            double scale = 1.0) {
    const double ppp = std::max(96.0 / 72.0, scale);
    return std::make_unique<SettingsWindow>(form, settings_window_font(scale, ppp), scale,
                                            std::move(actions));
}

// Returns the first child of type W, in findChildren order, whose text matches exactly; a miss
// records a failure that names the text and returns null.
template <class W>
W* named(QWidget& root, const QString& text) {
    for (W* w : root.findChildren<W*>())
        if (w->text() == text) return w;
    ADD_FAILURE() << "nothing reads " << text.toStdString();
    return nullptr;
}

// The control a row's label names.
template <class W>
W* field(QWidget& root, const QString& label) {
    QLabel* l = named<QLabel>(root, label);
    // dynamic_cast lets any widget class be asked for, ValueSlider included.
    W* w = l ? dynamic_cast<W*>(l->buddy()) : nullptr;
    if (!w) ADD_FAILURE() << "no control beside " << label.toStdString();
    return w;
}

QTabWidget& tabs_of(QWidget& window) {
    return *window.findChild<QTabWidget*>();
}

// What a widget shows: its text, its choice, or its value.
std::string shown(QWidget* w) {
    // Buttons are tried first: checkboxes and radio buttons get [x] or [ ] before their text, and
    // push buttons show their text alone. Anything unrecognised reads ?, which makes an unexpected
    // widget plain in a failing row.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const bool marked = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        return (marked ? (b->isChecked() ? "[x] " : "[ ] ") : "") + b->text().toStdString();
    }
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
    if (auto* s = qobject_cast<QSpinBox*>(w)) return s->text().toStdString();
    if (auto* v = dynamic_cast<ValueSlider*>(w)) return std::to_string(v->value());
    return "?";
}

// The rows of one tab from top to bottom, each read from left to right.
std::vector<Row> rows_of(QWidget& window, int tab) {
    QTabWidget& tabs = tabs_of(window);
    tabs.setCurrentIndex(tab);
    QWidget* page = tabs.widget(tab);
    // Activating the layout places the page's widgets now, so the geometries read below are
    // current even right after switching tabs.
    page->layout()->activate();
    struct Cell {
        int y, x;
        QWidget* w;
    };
    std::vector<Cell> cells;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->parentWidget() != page) continue;  // the parts of a composite control
        const QPoint centre = w->geometry().center();
        cells.push_back({centre.y(), centre.x(), w});
    }
    std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.y < b.y; });
    std::vector<std::vector<Cell>> lines;
    for (const Cell& c : cells) {
        // A cell joins the current line when its centre is at most 3 pixels below that line's
        // first cell: centres at y 20, 22 and 40 make the lines {20, 22} and {40}.
        if (lines.empty() || c.y - lines.back().front().y > 3) lines.emplace_back();
        lines.back().push_back(c);
    }
    std::vector<Row> rows;
    for (auto& line : lines) {
        std::sort(line.begin(), line.end(), [](const Cell& a, const Cell& b) { return a.x < b.x; });
        rows.emplace_back();
        for (const Cell& c : line)
            rows.back().push_back(shown(c.w));
    }
    return rows;
}

TEST(SettingsWindow, ShowsEveryRowOfTheFormInFiveTabs) {
    auto w = make_window(test::sample_settings_form());
    w->show();
    EXPECT_EQ(w->windowTitle(), "QuillMarch Settings");
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "the window is not resizable";
    EXPECT_EQ(w->size(), w->minimumSize());

    QTabWidget& tabs = tabs_of(*w);
    ASSERT_EQ(tabs.count(), 5);
    const char* names[] = {"General", "Acts", "Appearance", "Advanced", "Stats"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tabs.tabText(i), names[i]);

    // One list of rows per tab, in tab order, with the values of sample_settings_form. Option
    // menus show their current choice and check and radio buttons their state, so each radio group
    // in Appearance has exactly one [x].
    const std::vector<std::vector<Row>> expected = {
        {{"Display scale", "125%"},
         {"[x] Demo mode (auto-animate)"},
         {"Demo seed", "1234"},
         {"[ ] Enable sound effects"},
         {"Sound volume", "35"}},
        {{"[x] Tightrope"},
         {"[x] Trapeze"},
         {"[ ] Cannon"},
         {"[x] Strong Flea"},
         {"[x] Unicycle"},
         {"[ ] Juggling"},
         {"[x] Fire Breather"},
         {"Visible act count (3-7)", "4"},
         {"Rotation interval (min)", "3"},
         {"Pinned act", "Strong Flea"}},
        {{"[ ] Classic"},
         {"[ ] Neon"},
         {"[x] Vintage"},
         {"[ ] Dark"},
         {"[ ] Spring"},
         {"[ ] Summer"},
         {"[ ] Autumn"},
         {"[ ] Winter"},
         {"[ ] Auto-seasonal (pick theme by month)"},
         {"Background"},
         {"[ ] Transparent"},
         {"[x] Solid Color"},
         {"[ ] Gradient"},
         {"Solid color", "#102030"},
         {"Gradient top", "#000022"},
         {"Gradient bottom", "#221100"},
         {"Position", "top"},
         {"Width", "1200"},
         {"[ ] Full screen width"}},
        {{"[x] Start at login"},
         {"Monitor", "Monitor 2 (1280x1024)"},
         {"[ ] Check for updates on startup"},
         {"Check now"},
         {"Export diagnostics"}},
        {{"Total keystrokes", "12,345"},
         {"Total clicks", "678"},
         {"Mouse distance", "0.0123 miles"},
         {"Time active", "1h 2m"},
         {"Combos triggered", "9"},
         {"Best combo streak", "15"},
         {"Sessions", "42"},
         {"Reset Stats"}},
    };
    // Each tab is compared whole, with its name in the failure message.
    for (int t = 0; t < 5; ++t)
        EXPECT_EQ(rows_of(*w, t), expected[std::size_t(t)]) << names[t];

    // The choices behind the option menus and the width slider's range.
    EXPECT_EQ(field<QComboBox>(*w, "Display scale")->count(), 5);
    EXPECT_EQ(field<QComboBox>(*w, "Pinned act")->count(), 8);
    EXPECT_EQ(field<QComboBox>(*w, "Monitor")->count(), 3);
    // The slider inside ValueSlider carries the range, the form's 800 to 1920.
    QSlider* width = field<ValueSlider>(*w, "Width")->slider();
    EXPECT_EQ(width->minimum(), 800);
    EXPECT_EQ(width->maximum(), 1920);
    EXPECT_EQ(field<QSpinBox>(*w, "Visible act count (3-7)")->minimum(), 3);
    EXPECT_EQ(field<QSpinBox>(*w, "Visible act count (3-7)")->maximum(), 7);
    EXPECT_EQ(field<ValueSlider>(*w, "Sound volume")->slider()->maximum(), 100);
}

// The margins grow with the UI scale: pad is round(10 x s) (14 at 1.4), the gaps stay in pixels.
TEST(SettingsWindow, PlacesRowsWithThePadOfTheScale) {
    for (double scale : {1.0, 1.4}) {
        const int pad = scale == 1.0 ? 10 : 14;
        auto w = make_window(test::sample_settings_form(), {}, scale);
        w->show();
        // Reading the rows shows tab 0 and lays it out, so the geometries below are final.
        rows_of(*w, 0);
        QTabWidget& tabs = tabs_of(*w);
        EXPECT_EQ(tabs.geometry().topLeft(), QPoint(pad, pad));
        // right() is the last pixel inside the widget, hence the extra 1: the gap from there to
        // the window's edge must equal the pad.
        EXPECT_EQ(w->width() - tabs.geometry().right() - 1, pad);
        QLabel* label = named<QLabel>(*w, "Display scale");
        EXPECT_EQ(label->x(), pad);
        QComboBox* scale_menu = field<QComboBox>(*w, "Display scale");
        EXPECT_EQ(scale_menu->geometry().right() + 1 + pad, tabs.widget(0)->width())
            << "option menus stretch to pad before the right edge";
        QLineEdit* seed = field<QLineEdit>(*w, "Demo seed");
        EXPECT_EQ(seed->x(), scale_menu->x()) << "the controls share the second column";
        // The seed entry is sized by the font's digit width, between 12 and 14 zeros wide.
        const double digit = QFontMetricsF(seed->font()).horizontalAdvance(QLatin1Char('0'));
        EXPECT_GE(seed->width(), 12 * digit);
        EXPECT_LT(seed->width(), 14 * digit);
        // The checkbox spanning both columns sits 4 below the menu's row and 2 above the seed's.
        QCheckBox* demo = named<QCheckBox>(*w, "Demo mode (auto-animate)");
        EXPECT_EQ(demo->x(), pad);
        QPushButton* save = named<QPushButton>(*w, "Save");
        QPushButton* cancel = named<QPushButton>(*w, "Cancel");
        const QRect save_at(save->mapTo(w.get(), QPoint(0, 0)), save->size());
        const QRect cancel_at(cancel->mapTo(w.get(), QPoint(0, 0)), cancel->size());
        EXPECT_EQ(save_at.left(), pad);
        EXPECT_EQ(w->height() - save_at.bottom() - 1, pad);
        EXPECT_EQ(w->width() - cancel_at.right() - 1, pad);
        // Four pixels separate the tab widget from the button row at both scales.
        EXPECT_EQ(save_at.top() - tabs.geometry().bottom() - 1, 4);
        EXPECT_EQ(save->font().pixelSize(), scale == 1.0 ? 12 : 18);  // "sm": 9 pt and 13 pt
    }
}

// Grabs the widget afresh on each call, so the colour reflects its present state, such as a button
// held down.
QColor pixel(QWidget* w, QPoint at) {
    return w->grab().toImage().pixelColor(at);
}

// Only an exact match counts, so pixels blended into a colour by anti-aliasing are not enough.
bool has_colour(QWidget* w, const QColor& c) {
    const QImage img = w->grab().toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == c) return true;
    return false;
}

TEST(SettingsWindow, PaintsTheControlsInTheirColours) {
    auto w = make_window(test::sample_settings_form());
    w->show();
    rows_of(*w, 0);
    // Bottom-left corner, just inside the edge: the window's background colour.
    EXPECT_EQ(pixel(w.get(), {1, w->height() - 2}), QColor("#2A1A08"));
    QLineEdit* seed = field<QLineEdit>(*w, "Demo seed");
    EXPECT_EQ(pixel(seed, {seed->width() - 4, seed->height() / 2}), QColor("#3A2411"));
    QComboBox* scale = field<QComboBox>(*w, "Display scale");
    EXPECT_EQ(pixel(scale, {2, 2}), QColor("#3A2411"));
    // The drop-down list is its own window, reached through the view.
    scale->showPopup();
    QWidget* list = scale->view()->window();
    EXPECT_EQ(pixel(list, {list->width() - 3, list->height() - 3}), QColor("#3A2411"));
    scale->hidePopup();
    QPushButton* save = named<QPushButton>(*w, "Save");
    EXPECT_EQ(pixel(save, {2, 2}), QColor("#8B0000"));
    EXPECT_TRUE(has_colour(save, QColor("#FFD700")));
    // setDown shows the pressed look without a click, so no action runs.
    save->setDown(true);
    EXPECT_EQ(pixel(save, {2, 2}), QColor("#AA2222"));
    save->setDown(false);
    QPushButton* cancel = named<QPushButton>(*w, "Cancel");
    cancel->setDown(true);
    EXPECT_EQ(pixel(cancel, {2, 2}), QColor("#3A2411"));
    cancel->setDown(false);

    QTabBar* bar = tabs_of(*w).tabBar();
    const QImage tabs = bar->grab().toImage();
    // Two pixels below each tab's top edge, the selected tab and an unselected one must differ in
    // colour.
    EXPECT_EQ(tabs.pixelColor(bar->tabRect(0).center().x(), bar->tabRect(0).top() + 2),
              QColor("#2A1A08"));  // the selected tab
    EXPECT_EQ(tabs.pixelColor(bar->tabRect(1).center().x(), bar->tabRect(1).top() + 2),
              QColor("#3A2411"));
    EXPECT_TRUE(has_colour(bar, QColor("#FFD700")));

    // Switching to the Advanced tab lays out its buttons before they are grabbed.
    rows_of(*w, 3);
    QPushButton* check_now = named<QPushButton>(*w, "Check now");
    EXPECT_EQ(pixel(check_now, {2, 2}), QColor("#4A2F18"));
    check_now->setDown(true);
    EXPECT_EQ(pixel(check_now, {2, 2}), QColor("#5A3A1F"));
    check_now->setDown(false);

    rows_of(*w, 4);
    QLabel* keystrokes = field<QLabel>(*w, "Total keystrokes");
    EXPECT_TRUE(has_colour(keystrokes, QColor("#FFD700")));
    // The Reset Stats colour is read from the palette instead of a grab.
    EXPECT_EQ(named<QPushButton>(*w, "Reset Stats")->palette().color(QPalette::Button),
              QColor("#8B0000"));
}

TEST(SettingsWindow, SeedEntryAndVolumeFollowTheirCheckboxesAtOnce) {
    auto w = make_window(test::sample_settings_form());
    w->show();
    QCheckBox* demo = named<QCheckBox>(*w, "Demo mode (auto-animate)");
    QLineEdit* seed = field<QLineEdit>(*w, "Demo seed");
    QCheckBox* sound = named<QCheckBox>(*w, "Enable sound effects");
    ValueSlider* volume = field<ValueSlider>(*w, "Sound volume");
    EXPECT_TRUE(seed->isEnabled());
    EXPECT_FALSE(volume->isEnabled()) << "sound is off in the form";

    // Each click takes effect at once; no event loop runs between a click and its check.
    demo->click();
    EXPECT_FALSE(seed->isEnabled());
    sound->click();
    EXPECT_TRUE(volume->isEnabled());
    demo->click();
    EXPECT_TRUE(seed->isEnabled());
    sound->click();
    EXPECT_FALSE(volume->isEnabled());

    // Switched off, both keep their values and hand them over.
    demo->click();
    const SettingsForm f = w->collect();
    EXPECT_FALSE(f.demo_mode);
    EXPECT_EQ(f.demo_seed, "1234");
    EXPECT_FALSE(f.sound_enabled);
    EXPECT_EQ(f.sound_volume, 35);
}

TEST(SettingsWindow, SaveHandsBackTheEditedForm) {
    std::vector<SettingsForm> saved;
    SettingsWindow::Actions actions;
    actions.save = [&saved](const SettingsForm& f) { saved.push_back(f); };
    auto w = make_window(test::sample_settings_form(), actions);
    w->show();

    // Each control is changed directly, and every value, invalid ones included, is expected back
    // as the raw string.
    field<QComboBox>(*w, "Display scale")->setCurrentText("140%");
    named<QCheckBox>(*w, "Demo mode (auto-animate)")->click();
    field<QLineEdit>(*w, "Demo seed")->setText(" 99 ");
    named<QCheckBox>(*w, "Enable sound effects")->click();
    field<ValueSlider>(*w, "Sound volume")->set_value(80);
    // Clicking toggles: Cannon goes on and Tightrope off, which are acts[2] and acts[0] in the
    // sample form.
    named<QCheckBox>(*w, "Cannon")->click();
    named<QCheckBox>(*w, "Tightrope")->click();
    field<QSpinBox>(*w, "Visible act count (3-7)")->setValue(6);
    field<QLineEdit>(*w, "Rotation interval (min)")->setText("abc");
    field<QComboBox>(*w, "Pinned act")->setCurrentText("Cannon");
    // Radio buttons hand back the theme's key, so clicking Neon gives theme "neon".
    named<QRadioButton>(*w, "Neon")->click();
    named<QCheckBox>(*w, "Auto-seasonal (pick theme by month)")->click();
    named<QRadioButton>(*w, "Gradient")->click();
    field<QLineEdit>(*w, "Solid color")->setText("not a colour");
    field<QLineEdit>(*w, "Gradient top")->setText("#111111");
    field<QLineEdit>(*w, "Gradient bottom")->setText("#222222");
    field<QComboBox>(*w, "Position")->setCurrentText("bottom");
    field<ValueSlider>(*w, "Width")->set_value(1000);
    named<QCheckBox>(*w, "Start at login")->click();
    field<QComboBox>(*w, "Monitor")->setCurrentText("Monitor 1 (1920x1080)");
    named<QCheckBox>(*w, "Check for updates on startup")->click();
    named<QPushButton>(*w, "Save")->click();

    ASSERT_EQ(saved.size(), 1u);
    SettingsForm want = test::sample_settings_form();
    want.scale_choice = "140%";
    want.demo_mode = false;
    want.demo_seed = " 99 ";  // as typed: saving parses it
    want.sound_enabled = true;
    want.sound_volume = 80;
    want.acts[0].second = false;
    want.acts[2].second = true;
    want.visible_count = "6";
    // Invalid text is kept as typed, like the seed and the colour below.
    want.rotation_minutes = "abc";
    want.pinned_choice = "Cannon";
    want.theme = "neon";
    want.auto_seasonal = true;
    want.background_mode = "gradient";
    want.background_color = "not a colour";
    want.gradient_top = "#111111";
    want.gradient_bottom = "#222222";
    want.edge = "bottom";
    want.width = 1000;
    want.autostart = false;
    want.monitor_choice = "Monitor 1 (1920x1080)";
    want.check_for_updates = true;
    const SettingsForm& got = saved[0];
    // Field by field, so a failure names the field.
    EXPECT_EQ(got.scale_choice, want.scale_choice);
    EXPECT_EQ(got.demo_mode, want.demo_mode);
    EXPECT_EQ(got.demo_seed, want.demo_seed);
    EXPECT_EQ(got.sound_enabled, want.sound_enabled);
    EXPECT_EQ(got.sound_volume, want.sound_volume);
    EXPECT_EQ(got.acts, want.acts);
    EXPECT_EQ(got.visible_count, want.visible_count);
    EXPECT_EQ(got.rotation_minutes, want.rotation_minutes);
    EXPECT_EQ(got.pinned_choice, want.pinned_choice);
    // Choice lists must come back unchanged as well.
    EXPECT_EQ(got.pinned_choices, want.pinned_choices);
    EXPECT_EQ(got.theme, want.theme);
    EXPECT_EQ(got.auto_seasonal, want.auto_seasonal);
    EXPECT_EQ(got.background_mode, want.background_mode);
    EXPECT_EQ(got.background_color, want.background_color);
    EXPECT_EQ(got.gradient_top, want.gradient_top);
    EXPECT_EQ(got.gradient_bottom, want.gradient_bottom);
    EXPECT_EQ(got.edge, want.edge);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.full_width, want.full_width);
    EXPECT_EQ(got.autostart, want.autostart);
    EXPECT_EQ(got.monitor_choice, want.monitor_choice);
    EXPECT_EQ(got.monitor_choices, want.monitor_choices);
    EXPECT_EQ(got.check_for_updates, want.check_for_updates);

    // "Full screen width" hands over the screen's width, whatever the slider says.
    named<QCheckBox>(*w, "Full screen width")->click();
    named<QPushButton>(*w, "Save")->click();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_TRUE(saved[1].full_width);
    // 1920 is the sample form's width_max, while the slider was left at 1000.
    EXPECT_EQ(saved[1].width, 1920);
}

TEST(SettingsWindow, ResetStatsThenCancelLeavesTheStatisticsReset) {
    int resets = 0, cancels = 0, saves = 0;
    SettingsWindow::Actions actions;
    actions.save = [&saves](const SettingsForm&) { ++saves; };
    actions.cancel = [&cancels] { ++cancels; };
    // The seven strings returned replace the Stats values row by row, in the order of the stats
    // labels.
    actions.reset_stats = [&resets]() -> std::array<std::string, 7> {
        ++resets;
        return {"0", "0", "0.0000 miles", "0h 0m", "0", "0", "0"};
    };
    auto w = make_window(test::sample_settings_form(), actions);
    w->show();
    named<QPushButton>(*w, "Reset Stats")->click();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(rows_of(*w, 4), (std::vector<Row>{{"Total keystrokes", "0"},
                                                {"Total clicks", "0"},
                                                {"Mouse distance", "0.0000 miles"},
                                                {"Time active", "0h 0m"},
                                                {"Combos triggered", "0"},
                                                {"Best combo streak", "0"},
                                                {"Sessions", "0"},
                                                {"Reset Stats"}}));
    // Cancel runs its own action and leaves the reset standing, since reset_stats has already run.
    named<QPushButton>(*w, "Cancel")->click();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(field<QLabel>(*w, "Sessions")->text(), "0");

    // The title bar's close button is "Cancel" too, and leaves the window to the shell.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(cancels, 2);
}

TEST(SettingsWindow, CheckNowOpensTheDownloadPageAndExportActsAtOnce) {
    std::vector<QUrl> opened;
    int exports = 0;
    SettingsWindow::Actions actions;
    actions.open_url = [&opened](const QUrl& u) { opened.push_back(u); };
    actions.export_diagnostics = [&exports] { ++exports; };
    auto w = make_window(test::sample_settings_form(), actions);
    // The window is never shown, and clicking its buttons still runs the actions.
    named<QPushButton>(*w, "Check now")->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], settings_download_url());
    EXPECT_EQ(opened[0].scheme(), "https");
    EXPECT_FALSE(opened[0].host().isEmpty());
    EXPECT_EQ(opened[0].path(), "/download");
    EXPECT_EQ(opened[0].query(), "src=desktop-settings");
    EXPECT_EQ(exports, 0);
    named<QPushButton>(*w, "Export diagnostics")->click();
    EXPECT_EQ(exports, 1);
}

// An empty form (the show has not filled it) still builds a window without any control missing.
TEST(SettingsWindow, BuildsFromAnEmptyForm) {
    SettingsForm empty;
    empty.width_min = 800;
    empty.width_max = 640;  // a screen narrower than the narrowest strip
    auto w = make_window(empty);
    w->show();
    EXPECT_EQ(tabs_of(*w).count(), 5);
    const SettingsForm f = w->collect();
    // With the range inverted, the collected width is width_min, 800.
    EXPECT_EQ(f.width, 800);
    EXPECT_TRUE(f.acts.empty());
}

// Polls the event loop in 20 ms slices for up to one second until w is the active window, since
// activation reaches the application through events.
void wait_until_active(QWidget* w) {
    QElapsedTimer clock;
    clock.start();
    while (QApplication::activeWindow() != w && clock.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(SettingsWindowSlot, KeepsOneWindowRaisedAndPlacedByItsNaturalSize) {
    SettingsWindowSlot slot;
    int made = 0;
    QSize asked;
    const auto make = [&made] {
        ++made;
        return make_window(test::sample_settings_form());
    };
    const auto place = [&asked](QSize natural) {
        asked = natural;
        return QPoint(30, 40);
    };
    // true means a window was made: make builds it, and place gets its natural size and returns
    // where it goes.
    EXPECT_TRUE(slot.open(make, place));
    SettingsWindow* first = slot.window();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(asked, first->size());
    EXPECT_EQ(first->pos(), QPoint(30, 40));
    wait_until_active(first);
    EXPECT_EQ(QApplication::activeWindow(), first);

    // Another window comes to the front; opening again brings back the same window, unmoved.
    QWidget other;
    other.show();
    other.activateWindow();
    wait_until_active(&other);
    // Moved by hand, so an open that placed the window again would show it back at (30, 40).
    first->move(50, 60);
    // false: the existing window is raised and activated, make is not called again, and the
    // position stays.
    EXPECT_FALSE(slot.open(make, place));
    EXPECT_EQ(made, 1);
    EXPECT_EQ(slot.window(), first);
    EXPECT_EQ(first->pos(), QPoint(50, 60));
    wait_until_active(first);
    EXPECT_EQ(QApplication::activeWindow(), first);

    // Closing hides it at once and destroys it from the event loop; closing again is harmless.
    QPointer<SettingsWindow> gone = first;
    // close empties the slot and hides the window at once; deletion is left to the event loop, so
    // the QPointer still holds it.
    slot.close();
    EXPECT_EQ(slot.window(), nullptr);
    ASSERT_FALSE(gone.isNull());
    EXPECT_FALSE(gone->isVisible());
    slot.close();
    // Running the deferred deletions now destroys the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());

    // An empty slot builds a new window again.
    EXPECT_TRUE(slot.open(make, place));
    EXPECT_EQ(made, 2);
}

// The shell closes the window from its own "Save" or "Cancel" button; the button's click must
// finish before the window goes.
TEST(SettingsWindowSlot, ClosesFromTheWindowsOwnButton) {
    auto slot = std::make_unique<SettingsWindowSlot>();
    SettingsWindowSlot* s = slot.get();
    // The window's own cancel action closes the slot, so close runs inside the button's click
    // handler.
    slot->open(
        [s] {
            SettingsWindow::Actions actions;
            actions.cancel = [s] { s->close(); };
            return make_window(test::sample_settings_form(), actions);
        },
        [](QSize) { return QPoint(0, 0); });
    QPointer<SettingsWindow> w = slot->window();
    named<QPushButton>(*w, "Cancel")->click();
    // The slot is empty as soon as the click returns, and the window outlived its own click
    // handler because its deletion was deferred.
    EXPECT_EQ(slot->window(), nullptr);
    slot->open([] { return make_window(test::sample_settings_form()); },
               [](QSize) { return QPoint(0, 0); });
    QPointer<SettingsWindow> second = slot->window();
    slot.reset();  // a slot that goes with windows still waiting takes them along
    // Both windows are gone without running the event loop: the first was waiting for deferred
    // deletion and the second was still open.
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(second.isNull());
}

}  // namespace
}  // namespace qm
