/*
 * Supplies the settings window's font and style sheet. The sheet is a template whose @-names are
 * placeholders. They are replaced by the palette's colours and by pixel sizes derived from the UI
 * scale and the slider's dimensions.
 */
#include "desktop/settings_look.h"

#include "base/numeric.h"
#include "desktop/canvas_renderer.h"
#include "desktop/value_slider.h"
#include "settings/fonts.h"

namespace qm {

QFont settings_window_font(double ui_scale, double px_per_point) {
    // Uses the canvas renderer's own font conversion, so the window's text matches the strip's at
    // the same pixels per point.
    return CanvasRenderer::make_font(ui_font("sm", ui_scale), px_per_point);
}

QString settings_style_sheet(double ui_scale) {
    using namespace settings_colour;
    // Padding for the Save and Cancel buttons; at UI scale 2 this is 16 px across and 6 px down.
    const int across = round_int(8 * ui_scale), down = round_int(3 * ui_scale);
    // A raw string, so the CSS needs no escaping; each @name in it is not valid CSS until it is
    // replaced below.
    QString css = QStringLiteral(R"(
QWidget { background-color: @window; color: @text; }
QWidget:disabled { color: @disabled; }
QLabel { background-color: @window; color: @text; }
QLabel#stats_value { color: @gold; }

QTabWidget::pane { border: none; background-color: @window; }
QTabBar::tab { background-color: @field; color: @text; padding: 4px 8px;
               border: 1px solid @hover; border-bottom: none; margin-right: 1px; }
QTabBar::tab:selected { background-color: @window; color: @gold; }

QCheckBox, QRadioButton { background-color: @window; color: @text; spacing: 6px; }
QCheckBox:hover, QRadioButton:hover { background-color: @window; color: @text; }
QCheckBox:disabled, QRadioButton:disabled { color: @disabled; }

QLineEdit { background-color: @field; color: @fieldtext; border: 1px solid @hover;
            padding: 1px 2px; selection-background-color: @pressed;
            selection-color: @fieldtext; }
QLineEdit:disabled { color: @disabled; }

QSpinBox { background-color: @field; color: @fieldtext; selection-background-color: @pressed;
           selection-color: @fieldtext; }

QComboBox { background-color: @field; color: @fieldtext; }
QComboBox:hover, QComboBox:on { background-color: @hover; color: @fieldtext; }
QComboBox QAbstractItemView { background-color: @field; color: @fieldtext; border: none;
                              outline: none; selection-background-color: @hover;
                              selection-color: @fieldtext; }

QSlider { background-color: @window; }
QSlider::groove:horizontal { background-color: @field; height: @troughpx; border: none; }
QSlider::handle:horizontal { background-color: @hover; border: 1px solid @pressed;
                             width: @handlepx; margin: 0; }
QSlider::handle:horizontal:disabled { background-color: @window; border-color: @hover; }

QPushButton { background-color: @hover; color: @text; border: none; padding: 3px 8px; }
QPushButton:pressed { background-color: @pressed; color: @text; }
QPushButton#save, QPushButton#reset_stats { background-color: @red; color: @gold; }
QPushButton#save:pressed, QPushButton#reset_stats:pressed { background-color: @redpressed;
                                                            color: @gold; }
QPushButton#cancel { background-color: @window; color: @text; }
QPushButton#cancel:pressed { background-color: @field; color: @text; }
QPushButton#save, QPushButton#cancel { padding: @downpx @acrosspx; }
)");
    // Longest names first, so "@fieldtext" is not taken for "@field" followed by "text".
    const std::pair<const char*, QString> values[] = {
        {"@redpressed", kRedPressed},
        {"@fieldtext", kFieldText},
        {"@disabled", kDisabled},
        {"@handlepx", QStringLiteral("%1px").arg(ValueSlider::kHandle - 2)},
        {"@troughpx", QStringLiteral("%1px").arg(ValueSlider::kTrough)},
        {"@acrosspx", QStringLiteral("%1px").arg(across)},
        {"@downpx", QStringLiteral("%1px").arg(down)},
        {"@pressed", kPressed},
        {"@window", kWindow},
        {"@field", kField},
        {"@hover", kHover},
        {"@text", kText},
        {"@gold", kGold},
        {"@red", kRed},
    };
    // Each pass replaces every occurrence of one name. Once @redpressed is gone, the later @red
    // pass finds only plain @red. The handle width is kHandle minus 2 because the handle's 1px
    // border on each side brings the drawn width back to kHandle.
    for (const auto& [name, value] : values)
        css.replace(QLatin1String(name), value);
    return css;
}

}  // namespace qm
