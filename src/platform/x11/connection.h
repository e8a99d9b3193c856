#pragma once

// The program's own connection to the X server (Qt keeps its own), shared by the input probes,
// the stacking guard and the compositing check. Its events are read in one place and handed to
// every listener.
#include <X11/Xlib.h>

#include <memory>
#include <vector>

namespace qm::platform::x11 {

class EventListener {
  public:
    virtual ~EventListener() = default;
    // One event; a GenericEvent arrives with its cookie data already fetched.
    virtual void handle(XEvent& event) = 0;
    // After each drain, also one that found nothing: work that wants the whole batch runs here.
    virtual void drained() {}
};

class Connection {
  public:
    // The connection, opened on first use and kept for the life of the process; nullptr when
    // DISPLAY is unset or the server cannot be reached, and then it is never tried again.
    static Connection* get();

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display() const { return dpy_; }
    Window root() const { return root_; }
    int fd() const { return ConnectionNumber(dpy_); }

    void add_listener(EventListener* listener);
    void remove_listener(EventListener* listener);

    // Reads what waits and hands it to the listeners: everything the socket holds when the event
    // loop saw it `readable`, otherwise only what replies already brought along, so that asking
    // never blocks and an idle desktop costs no reads.
    void drain(bool readable);

  private:
    explicit Connection(Display* dpy);
    static std::unique_ptr<Connection> open();

    Display* dpy_;
    Window root_;
    std::vector<EventListener*> listeners_;
};

}  // namespace qm::platform::x11
