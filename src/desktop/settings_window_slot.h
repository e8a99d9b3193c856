#pragma once

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <functional>
#include <memory>
#include <vector>

#include "desktop/settings_window.h"

namespace qm {

// Where the one settings window lives: opening again brings the open window to the front
// instead of making a second one. Closing hides the window at once and destroys it once control
// is back in the event loop, so a window may be closed from one of its own buttons.
class SettingsWindowSlot {
  public:
    SettingsWindowSlot() = default;
    SettingsWindowSlot(const SettingsWindowSlot&) = delete;
    SettingsWindowSlot& operator=(const SettingsWindowSlot&) = delete;
    ~SettingsWindowSlot();

    // The open window, or null.
    SettingsWindow* window() const { return open_; }

    // Raises and activates the open window; without one, makes one with `make`, moves it to
    // `place` of its natural size, shows and activates it. True when a window was made.
    bool open(const std::function<std::unique_ptr<SettingsWindow>()>& make,
              const std::function<QPoint(QSize)>& place);
    // Safe when no window is open.
    void close();

  private:
    QPointer<SettingsWindow> open_;
    std::vector<QPointer<SettingsWindow>> closing_;  // hidden, waiting to be destroyed
};

}  // namespace qm
