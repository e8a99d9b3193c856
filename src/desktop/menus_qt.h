#pragma once

#include <QPoint>
#include <functional>
#include <vector>

#include "show/menus.h"

namespace qm {

// Pops up a menu built from the show's entries at a desktop position and waits until it closes;
// the chosen entry's command is handed to `run` only after the menu (and its pointer and keyboard
// grab) is gone.
void popup_menu(const std::vector<MenuEntry>& entries, QPoint at,
                const std::function<void(const MenuCommand&)>& run);

}  // namespace qm
