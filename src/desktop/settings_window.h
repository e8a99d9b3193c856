#pragma once

#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "show/settings_form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace qm {

class ValueSlider;

// The settings window: five tabs showing a form of the running values, and a bar with "Save"
// and "Cancel". It applies nothing itself: "Save" hands the edited form to `save`, and only
// "Reset Stats", "Check now" and "Export diagnostics" act at once.
class SettingsWindow : public QWidget {
  public:
    struct Actions {
        std::function<void(const SettingsForm&)> save;
        // "Cancel" and the title bar's close button; without one the window simply closes.
        std::function<void()> cancel;
        // Resets the statistics and gives the seven new value texts.
        std::function<std::array<std::string, 7>()> reset_stats;
        std::function<void()> export_diagnostics;
        // Opens a page in the default browser; without one, QDesktopServices does.
        std::function<void(const QUrl&)> open_url;
    };

    // `font` is the program's small font at the UI scale `ui_scale`, which also sets the margins.
    SettingsWindow(SettingsForm form, const QFont& font, double ui_scale, Actions actions);

    // The form with the controls' values as they are now (disabled controls included).
    SettingsForm collect() const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* build_general();
    QWidget* build_acts();
    QWidget* build_appearance();
    QWidget* build_advanced();
    QWidget* build_stats();
    QWidget* build_button_bar();
    QLineEdit* entry(const std::string& text, int chars) const;
    QComboBox* option_menu(const std::vector<std::string>& choices,
                           const std::string& current) const;
    void save();
    void cancel();
    void reset_stats();

    SettingsForm form_;
    Actions actions_;
    int pad_;

    QTabWidget* tabs_ = nullptr;
    // General
    QComboBox* scale_ = nullptr;
    QCheckBox* demo_ = nullptr;
    QLineEdit* seed_ = nullptr;
    QCheckBox* sound_ = nullptr;
    ValueSlider* volume_ = nullptr;
    // Acts
    std::vector<QCheckBox*> acts_;
    QSpinBox* visible_ = nullptr;
    QLineEdit* rotation_ = nullptr;
    QComboBox* pinned_ = nullptr;
    // Appearance
    QButtonGroup* themes_ = nullptr;  // ids index form_.themes
    QCheckBox* seasonal_ = nullptr;
    QButtonGroup* backgrounds_ = nullptr;  // ids index the background modes
    QLineEdit* solid_ = nullptr;
    QLineEdit* gradient_top_ = nullptr;
    QLineEdit* gradient_bottom_ = nullptr;
    QComboBox* edge_ = nullptr;
    ValueSlider* width_ = nullptr;
    QCheckBox* full_width_ = nullptr;
    // Advanced
    QCheckBox* autostart_ = nullptr;
    QComboBox* monitor_ = nullptr;
    QCheckBox* updates_ = nullptr;
    // Stats
    std::array<QLabel*, 7> stats_values_{};
};

// The product site's download page, where "Check now" leads.
QUrl settings_download_url();

}  // namespace qm
