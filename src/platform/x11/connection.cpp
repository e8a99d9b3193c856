#include "platform/x11/connection.h"

#include <algorithm>
#include <cstdlib>

namespace qm::platform::x11 {

namespace {

// A window that vanished between a query and a request is no reason to stop the program.
int ignore_x_error(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

std::unique_ptr<Connection> Connection::open() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return nullptr;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return nullptr;
    XSetErrorHandler(ignore_x_error);
    return std::unique_ptr<Connection>(new Connection(dpy));
}

Connection* Connection::get() {
    static const std::unique_ptr<Connection> connection = open();
    return connection.get();
}

Connection::Connection(Display* dpy) : dpy_(dpy), root_(DefaultRootWindow(dpy)) {}

Connection::~Connection() {
    XCloseDisplay(dpy_);
}

void Connection::add_listener(EventListener* listener) {
    listeners_.push_back(listener);
}

void Connection::remove_listener(EventListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void Connection::drain(bool readable) {
    if (readable || XEventsQueued(dpy_, QueuedAlready) > 0) {
        while (XPending(dpy_) > 0) {
            XEvent ev;
            XNextEvent(dpy_, &ev);
            if (ev.type == MappingNotify) XRefreshKeyboardMapping(&ev.xmapping);
            const bool cookie = ev.type == GenericEvent && XGetEventData(dpy_, &ev.xcookie);
            if (ev.type == GenericEvent && !cookie) continue;
            for (EventListener* l : listeners_)
                l->handle(ev);
            if (cookie) XFreeEventData(dpy_, &ev.xcookie);
        }
    }
    for (EventListener* l : listeners_)
        l->drained();
}

}  // namespace qm::platform::x11
