#include "desktop/settings_window_slot.h"

#include <QLayout>
#include <algorithm>

namespace qm {

SettingsWindowSlot::~SettingsWindowSlot() {
    // Whatever the event loop did not get to yet goes now.
    close();
    for (const QPointer<SettingsWindow>& w : closing_)
        delete w.data();
}

bool SettingsWindowSlot::open(const std::function<std::unique_ptr<SettingsWindow>()>& make,
                              const std::function<QPoint(QSize)>& place) {
    if (open_) {
        open_->show();
        open_->raise();
        open_->activateWindow();
        return false;
    }
    SettingsWindow* w = make().release();
    open_ = w;
    // The natural size needs the style sheet applied and the layout settled.
    w->ensurePolished();
    if (w->layout()) w->layout()->activate();
    w->adjustSize();
    w->move(place(w->size()));
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

void SettingsWindowSlot::close() {
    closing_.erase(std::remove_if(closing_.begin(), closing_.end(),
                                  [](const QPointer<SettingsWindow>& w) { return w.isNull(); }),
                   closing_.end());
    if (!open_) return;
    SettingsWindow* w = open_;
    open_ = nullptr;
    w->hide();
    w->deleteLater();
    closing_.emplace_back(w);
}

}  // namespace qm
