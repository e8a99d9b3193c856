// X11: the strip's picture lives in a MIT-SHM segment the X server reads itself. A frame is painted
// straight into it and each changed rectangle is one XShmPutImage on the program's own connection:
// no copy into Qt's buffer, none of its clearing, and no round trip per frame (Qt waits for the
// server before it paints over what it sent). A frame's last put asks for a completion event; a
// frame that would paint over memory the server may still be reading waits for it first, which
// at 30 frames a second it almost never has to. A server that cannot share memory with us (over the
// network) gets plain XPutImage from ordinary memory.

// Qt's headers go first: Xlib's macros (Bool, Status) break them.
#include <QGuiApplication>
#include <QWidget>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
// clang-format on
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/x11/connection.h"

namespace qm::platform {

namespace {

bool x_error_seen = false;
int note_x_error(Display*, XErrorEvent*) {
    x_error_seen = true;
    return 0;
}

class X11FramePresenter final : public FramePresenter {
  public:
    X11FramePresenter(x11::Connection& connection, QWidget* window)
        : dpy_(connection.display()), window_(window) {}

    ~X11FramePresenter() override {
        drop_image();
        if (gc_) XFreeGC(dpy_, gc_);
        XFlush(dpy_);
    }

    Pixels begin_paint(int width, int height) override {
        if (width <= 0 || height <= 0) return {};
        // Never the one that creates the window: Qt must create it with the attributes it was
        // given.
        const Window win = static_cast<Window>(window_->internalWinId());
        if (!win) return {};
        if (win == unusable_) return {};
        if (win != win_ && !use_window(win)) return {};
        bool fresh = false;
        if (!image_ || image_->width != width || image_->height != height) {
            drop_image();
            if (!make_image(width, height)) return {};
            fresh = true;
        }
        wait_for_reads();
        return {reinterpret_cast<std::uint32_t*>(image_->data), width, height,
                image_->bytes_per_line, fresh};
    }

    void show(const std::vector<Box>& boxes) override {
        if (!image_ || !win_) return;
        // Only the last put of a frame asks to be told it is done: the server carries out one
        // client's requests in order, and every event would wake the program once more.
        std::size_t last = boxes.size();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (clip(boxes[i]).width > 0) last = i;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box b = clip(boxes[i]);
            if (b.width <= 0) continue;
            const int x = b.x, y = b.y, w = b.width, h = b.height;
            if (shm_) {
                XShmPutImage(dpy_, win_, gc_, image_, x, y, x, y, static_cast<unsigned>(w),
                             static_cast<unsigned>(h), i == last ? True : False);
            } else {
                XPutImage(dpy_, win_, gc_, image_, x, y, x, y, static_cast<unsigned>(w),
                          static_cast<unsigned>(h));
            }
        }
        if (last == boxes.size()) return;
        last_put_ = NextRequest(dpy_) - 1;
        XFlush(dpy_);
    }

  private:
    // The part of a box inside the picture; empty ones have no width.
    Box clip(const Box& b) const {
        const int x = std::max(0, b.x), y = std::max(0, b.y);
        const int w = std::min(image_->width, b.x + b.width) - x;
        const int h = std::min(image_->height, b.y + b.height) - y;
        if (w <= 0 || h <= 0) return {};
        return {x, y, w, h};
    }

    // The window's visual decides the pixels: 32 bits a pixel with red, green and blue where
    // Qt's premultiplied ARGB has them, at depth 24 (the shape-mask window) or 32 (translucent).
    bool use_window(Window win) {
        XWindowAttributes attrs{};
        if (!XGetWindowAttributes(dpy_, win, &attrs) || !attrs.visual) return false;
        if ((attrs.depth != 24 && attrs.depth != 32) || attrs.visual->red_mask != 0xff0000 ||
            attrs.visual->green_mask != 0xff00 || attrs.visual->blue_mask != 0xff) {
            unusable_ = win;  // not asked again every frame
            return false;
        }
        if (attrs.depth != depth_ || attrs.visual != visual_) drop_image();
        if (gc_) XFreeGC(dpy_, gc_);
        XGCValues values{};
        values.graphics_exposures = False;
        gc_ = XCreateGC(dpy_, win, GCGraphicsExposures, &values);
        win_ = win;
        depth_ = attrs.depth;
        visual_ = attrs.visual;
        return true;
    }

    bool make_image(int width, int height) {
        if (try_shm_ && make_shared_image(width, height)) return true;
        try_shm_ = false;
        image_ = XCreateImage(dpy_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                              static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
        if (!image_) return false;
        image_->data = static_cast<char*>(
            std::calloc(static_cast<std::size_t>(image_->bytes_per_line) * height, 1));
        // The pixels are in this machine's order; Xlib reorders them for a server that differs.
        image_->byte_order = LSBFirst;
        if (!image_->data || image_->bits_per_pixel != 32) {
            drop_image();
            return false;
        }
        return true;
    }

    bool make_shared_image(int width, int height) {
        if (!XShmQueryExtension(dpy_)) return false;
        image_ =
            XShmCreateImage(dpy_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr,
                            &segment_, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (!image_) return false;
        if (image_->bits_per_pixel != 32 || image_->byte_order != LSBFirst) {
            XDestroyImage(image_);
            image_ = nullptr;
            return false;
        }
        segment_.shmid =
            shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * height,
                   IPC_CREAT | 0600);
        void* address = segment_.shmid < 0 ? nullptr : shmat(segment_.shmid, nullptr, 0);
        if (address == reinterpret_cast<void*>(-1)) address = nullptr;
        bool attached = false;
        if (address) {
            segment_.shmaddr = image_->data = static_cast<char*>(address);
            segment_.readOnly = False;
            // A server elsewhere cannot attach our memory: it answers with an error, not a crash.
            XSync(dpy_, False);
            x_error_seen = false;
            const XErrorHandler previous = XSetErrorHandler(note_x_error);
            attached = XShmAttach(dpy_, &segment_) && (XSync(dpy_, False), !x_error_seen);
            XSetErrorHandler(previous);
        }
        // Freed by the system once both sides have let go of it, however the program ends.
        if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
        if (!attached) {
            if (address) shmdt(address);
            image_->data = nullptr;
            XDestroyImage(image_);
            image_ = nullptr;
            return false;
        }
        shm_ = true;
        last_put_ = 0;
        return true;
    }

    void drop_image() {
        if (!image_) return;
        if (shm_) {
            XShmDetach(dpy_, &segment_);
            XSync(dpy_, False);
            shmdt(segment_.shmaddr);
            image_->data = nullptr;
            shm_ = false;
        }
        XDestroyImage(image_);  // frees ordinary memory with it
        image_ = nullptr;
    }

    // The server copies from shared memory when it carries out a put, which may be after we sent
    // it: painting must wait until it has carried out the last one.
    void wait_for_reads() {
        if (!shm_ || LastKnownRequestProcessed(dpy_) >= last_put_) return;
        XEventsQueued(dpy_, QueuedAfterReading);  // the completion may already wait unread
        if (LastKnownRequestProcessed(dpy_) < last_put_) XSync(dpy_, False);
    }

    Display* dpy_;
    QWidget* window_;
    Window win_ = 0;
    Window unusable_ = 0;
    GC gc_ = nullptr;
    int depth_ = 0;
    Visual* visual_ = nullptr;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    bool shm_ = false;
    bool try_shm_ = true;
    unsigned long last_put_ = 0;
};

}  // namespace

std::unique_ptr<FramePresenter> present_directly(QWidget* window) {
    // Only where Qt itself talks to an X server (not off screen, not Wayland).
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    x11::Connection* connection = x11::Connection::get();
    if (!connection) return nullptr;
    Display* dpy = connection->display();
    const int screen = DefaultScreen(dpy);
    if (DefaultDepth(dpy, screen) != 24) return nullptr;  // a 16-bit display: Qt converts
    return std::make_unique<X11FramePresenter>(*connection, window);
}

}  // namespace qm::platform
