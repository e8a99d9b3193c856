// X11: what the show needs to know of the system, and the compositing check on the shared
// connection.
#include <X11/Xlib.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/posix/uname_info.h"
#include "platform/x11/connection.h"

namespace qm::platform {

PlatformTraits traits() {
    PlatformTraits t{.system = "Linux"};
    fill_uname(t);
    return t;
}

void enable_high_dpi_awareness() {}

double display_scale(QWidget*) {
    return 1.0;
}

// A compositing manager owns the selection _NET_WM_CM_S<screen>.
bool compositing_active() {
    x11::Connection* connection = x11::Connection::get();
    if (!connection) return false;
    Display* dpy = connection->display();
    char name[32];
    std::snprintf(name, sizeof name, "_NET_WM_CM_S%d", DefaultScreen(dpy));
    const Atom selection = XInternAtom(dpy, name, False);
    return XGetSelectionOwner(dpy, selection) != None;
}

// Qt's flags (override-redirect, transparent for input) already let every click through.
void make_click_through(QWidget*) {}

}  // namespace qm::platform
