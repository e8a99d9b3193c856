// Pictures of the settings window, every tab at the UI scales 1.0 and 1.4, to look at.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <algorithm>
#include <string>

#include "desktop/settings_look.h"
#include "desktop/settings_window.h"
#include "gui/picture.h"
#include "gui/settings_window_form.h"

namespace qm {
namespace {

TEST(SettingsWindowPicture, EveryTabAtBothScales) {
    for (double scale : {1.0, 1.4}) {
        SettingsForm form = test::sample_settings_form();
        form.sound_enabled = scale > 1.2;  // one of each: the volume greyed out and not
        // The ratio of pixels per point is the scale, but never below 96/72.
        SettingsWindow w(form, settings_window_font(scale, std::max(96.0 / 72.0, scale)), scale,
                         {});
        w.show();
        auto* tabs = w.findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            const QImage img = w.grab().toImage();
            EXPECT_EQ(img.size(), w.size()) << "every tab fits the one fixed size";
            // One file per tab and scale, named after the tab in lower case, for example
            // settings_window/acts_1.4.png.
            const std::string file = "settings_window/" + tabs->tabText(t).toLower().toStdString() +
                                     (scale == 1.0 ? "_1.0.png" : "_1.4.png");
            test::save_picture(img, file.c_str());
        }
        // An option menu with its list dropped down.
        tabs->setCurrentIndex(1);
        QComboBox* pinned = nullptr;
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->text() == "Pinned act") pinned = qobject_cast<QComboBox*>(l->buddy());
        ASSERT_NE(pinned, nullptr);
        pinned->showPopup();
        const std::string file = scale == 1.0 ? "settings_window/pinned_list_1.0.png"
                                              : "settings_window/pinned_list_1.4.png";
        // The dropped-down list is a window of its own, so it is grabbed through the view's window
        // and not the settings window.
        test::save_picture(pinned->view()->window()->grab().toImage(), file.c_str());
        // The list is closed before the next scale's window is built.
        pinned->hidePopup();
    }
}

}  // namespace
}  // namespace qm
