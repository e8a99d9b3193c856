/*
 * Builds a QMenu from the show's entry tree and runs it modally. While building, a map records
 * which command each action stands for. The triggered action is looked up in that map, and its
 * command runs only after the menu has been destroyed.
 */
#include "desktop/menus_qt.h"

#include <QAction>
#include <QMenu>
#include <map>
#include <memory>

namespace qm {

namespace {
// Submenus are filled recursively into the same map, so an action at any depth resolves in one
// lookup; separators and submenu titles get no map entry.
void fill(QMenu& menu, const std::vector<MenuEntry>& entries,
          std::map<QAction*, MenuCommand>& commands) {
    for (const MenuEntry& e : entries) {
        const QString label = QString::fromStdString(e.label);
        switch (e.kind) {
            case MenuEntry::Kind::Separator:
                menu.addSeparator();
                break;
            case MenuEntry::Kind::Submenu:
                fill(*menu.addMenu(label), e.entries, commands);
                break;
            case MenuEntry::Kind::Command:
                commands[menu.addAction(label)] = e.command;
                break;
        }
    }
}
}  // namespace

void popup_menu(const std::vector<MenuEntry>& entries, QPoint at,
                const std::function<void(const MenuCommand&)>& run) {
    std::map<QAction*, MenuCommand> commands;
    MenuCommand chosen;
    bool any = false;
    {
        QMenu menu;
        menu.setTearOffEnabled(false);
        fill(menu, entries, commands);
        if (QAction* action = menu.exec(at)) {
            const auto it = commands.find(action);
            // An action that is missing from the map leaves any false, and nothing runs.
            if (it != commands.end()) chosen = it->second, any = true;
        }
    }  // the menu and its grab are gone before the command runs
    if (any) run(chosen);
}

}  // namespace qm
