// The control menu and the tray menu: labels, order, marks, and what their entries do.
#include <gtest/gtest.h>

#include "show/menus.h"
#include "show_rig.h"

namespace qm {
namespace {

using test::ShowRig;
using Labels = std::vector<std::string>;

// Turns entries into comparable labels, writing each separator as "---" whatever its label field
// holds.
Labels labels(const std::vector<MenuEntry>& entries) {
    Labels out;
    for (const MenuEntry& e : entries)
        out.push_back(e.kind == MenuEntry::Kind::Separator ? "---" : e.label);
    return out;
}

TEST(ControlMenu, EntriesInOrderWithTheScaleSubmenu) {
    // The arguments are the running scale, the stored scale (none when unset) and whether demo
    // mode is on; the flag changes only the last entry's label.
    const auto menu = control_menu(1.0, std::nullopt, false);
    EXPECT_EQ(labels(menu), (Labels{"Settings...", "Export diagnostics", "---", "Display scale",
                                    "---", "Demo mode: OFF"}));
    EXPECT_EQ(menu[3].kind, MenuEntry::Kind::Submenu);
    EXPECT_EQ(labels(control_menu(1.0, std::nullopt, true)).back(), "Demo mode: ON");
}

TEST(ControlMenu, MarksOfTheRunningAndTheStoredScale) {
    struct Case {
        double running;
        std::optional<double> stored;
        Labels want;
    };
    // The percentage mark follows the running scale, and the Auto mark only whether a scale is
    // stored. 1.5 marks no percentage, 1.41 still marks 140%, and a stored 1.6 that matches no
    // entry still clears Auto.
    const Case cases[] = {
        {1.1,
         1.1,
         {"[ ] 100%", "[x] 110%", "[ ] 125%", "[ ] 140%", "---", "[ ] Auto (Recommended)"}},
        {1.0,
         std::nullopt,
         {"[x] 100%", "[ ] 110%", "[ ] 125%", "[ ] 140%", "---", "[x] Auto (Recommended)"}},
        {1.5,
         std::nullopt,
         {"[ ] 100%", "[ ] 110%", "[ ] 125%", "[ ] 140%", "---", "[x] Auto (Recommended)"}},
        {1.41,
         1.6,
         {"[ ] 100%", "[ ] 110%", "[ ] 125%", "[x] 140%", "---", "[ ] Auto (Recommended)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(labels(control_menu(c.running, c.stored, false)[3].entries), c.want) << c.running;
}

TEST(TrayMenu, PinActListsTheEnabledActsWithThePinnedOneMarked) {
    const std::vector<std::string> five{"tightrope", "trapeze", "cannon", "strongflea",
                                        "firebreather"};
    // Acts are shown title-cased with two-word names split, the pinned one prefixed "[*]" and the
    // rest indented to line up. Each command keeps the plain act name.
    const auto menu = tray_menu(true, five, std::string("cannon"));
    EXPECT_EQ(labels(menu), (Labels{"Settings...", "Hide", "Pin Act", "---", "Quit"}));
    EXPECT_EQ(labels(menu[2].entries),
              (Labels{"    Tightrope", "    Trapeze", "[*] Cannon", "    Strong Flea",
                      "    Fire Breather", "---", "Unpin (rotate all)"}));
    EXPECT_EQ(menu[2].entries[3].command.act, "strongflea");
    // With the first argument false, the second entry offers Show instead of Hide.
    EXPECT_EQ(labels(tray_menu(false, five, std::nullopt))[1], "Show");
}

TEST(Menus, EntriesRunTheirCommandsInTheShow) {
    ShowRig r;
    QuillMarch& show = r.start();
    // Returns the command of the first entry with exactly this label. A missing label fails the
    // test but still returns an empty command, so the test carries on.
    const auto find = [](const std::vector<MenuEntry>& entries, const std::string& label) {
        for (const MenuEntry& e : entries)
            if (e.label == label) return e.command;
        ADD_FAILURE() << label;
        return MenuCommand{};
    };
    show.run(find(show.control_menu(), "Demo mode: OFF"));
    EXPECT_TRUE(show.deterministic_mode());
    EXPECT_EQ(labels(show.control_menu()).back(), "Demo mode: ON");

    // Pinning an act moves it to the end of the running order on stage.
    show.run(find(show.tray_menu()[2].entries, "    Juggling"));
    EXPECT_EQ(show.stage().pinned(), "juggling");
    EXPECT_EQ(show.stage().on_stage().back()->name, "juggling");
    show.run(find(show.tray_menu()[2].entries, "Unpin (rotate all)"));
    EXPECT_FALSE(show.stage().pinned().has_value());

    show.run(find(show.tray_menu(), "Hide"));
    EXPECT_FALSE(r.host.visible);
    show.run(find(show.tray_menu(), "Settings..."));
    EXPECT_EQ(r.host.settings_opened, 1);

    // Every scale entry stores the choice and restarts, also the one already in force.
    show.run(find(show.control_menu()[3].entries, "[x] 100%"));
    EXPECT_EQ(*r.store.read().ui_scale, 1.0);
    EXPECT_EQ(r.host.restarts, 1);
    // The stored value is written as a JSON number with its decimal point, 1.0 rather than 1.
    EXPECT_EQ(r.store.read_map()["uiScale"].dump(), "1.0");
    // A restart needs a fresh start of the rig, which builds a new show reached through r.show.
    // Choosing Auto removes the key instead of storing a number.
    r.start().run(find(r.show->control_menu()[3].entries, "[ ] Auto (Recommended)"));
    EXPECT_FALSE(r.store.read_map().contains("uiScale"));
    EXPECT_EQ(r.host.restarts, 2);
    r.start().run(find(r.show->tray_menu(), "Quit"));
    EXPECT_EQ(r.host.closed, 3);  // the two restarts and this quit
}

}  // namespace
}  // namespace qm
