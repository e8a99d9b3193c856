#pragma once

#include <QProxyStyle>

namespace qm {

// Fusion, with the settings window's own check and radio indicators (a dark field that grows
// with the font, the mark in the text colour), option menus and spin boxes drawn flat in the
// colours the style sheet gives them, with their arrows: the parts a style sheet cannot colour
// without pictures.
class SettingsStyle : public QProxyStyle {
  public:
    SettingsStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

    // The width of a spin box's arrow buttons in a font of this height.
    static int spin_button_width(int font_height);

    // The one instance every settings window shares; the application keeps it, since a widget
    // does not own its style and controls still use it while their window is destroyed.
    static QStyle* shared();
};

}  // namespace qm
