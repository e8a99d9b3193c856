// Windows: the foreground window, followed through window events (a new foreground window, or
// the foreground window moved or resized); it is full screen when it covers its monitor exactly.
#include <windows.h>

#include "platform/platform.h"

namespace qm::platform {

namespace {

class WinActiveWindowWatch;
// The hook callback gets no context pointer, so it reaches the live watch through this global,
// which the constructor sets and the destructor clears.
WinActiveWindowWatch* the_watch = nullptr;

class WinActiveWindowWatch final : public ActiveWindowWatch {
  public:
    explicit WinActiveWindowWatch(std::function<void(const ActiveWindow&)> changed)
        : changed_(std::move(changed)) {
        the_watch = this;
        // Out-of-context hooks call on_event on this thread's message loop, so report() runs on
        // the thread that made the watch.
        foreground_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                                      on_event, 0, 0, WINEVENT_OUTOFCONTEXT);
        // Location changes arrive for every object of every window; on_event keeps only the
        // foreground window's.
        moved_ = SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr,
                                 on_event, 0, 0, WINEVENT_OUTOFCONTEXT);
        // The starting state; with no usable foreground window it equals the empty last_ and
        // nothing is sent.
        report();
    }
    ~WinActiveWindowWatch() override {
        if (foreground_) UnhookWinEvent(foreground_);
        if (moved_) UnhookWinEvent(moved_);
        the_watch = nullptr;
    }

    void report() {
        ActiveWindow a;
        HWND w = GetForegroundWindow();
        DWORD pid = 0;
        if (w) GetWindowThreadProcessId(w, &pid);
        RECT r{};
        MONITORINFO m{};
        m.cbSize = sizeof m;
        // The desktop and the shell's own windows are no window the user works in.
        if (w && w != GetDesktopWindow() && w != GetShellWindow() && pid != GetCurrentProcessId() &&
            GetWindowRect(w, &r) &&
            GetMonitorInfoW(MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST), &m)) {
            a.exists = true;
            a.frame = {r.left, r.top, r.right - r.left, r.bottom - r.top};
            // Only an exact match counts: a 1920x1080 window at 0,0 on a 1920x1080 monitor is full
            // screen, one a pixel smaller is not.
            a.fullscreen = EqualRect(&r, &m.rcMonitor) != FALSE;
        }
        // Repeated events for an unchanged window reach no callback.
        if (a == last_) return;
        last_ = a;
        changed_(a);
    }

  private:
    static void CALLBACK on_event(HWINEVENTHOOK, DWORD event, HWND w, LONG object, LONG, DWORD,
                                  DWORD) {
        // Carets, cursors and other objects inside a window carry other object ids and are
        // dropped.
        if (!the_watch || object != OBJID_WINDOW) return;
        // Moves of background windows do not matter.
        if (event == EVENT_OBJECT_LOCATIONCHANGE && w != GetForegroundWindow()) return;
        the_watch->report();
    }

    std::function<void(const ActiveWindow&)> changed_;
    HWINEVENTHOOK foreground_ = nullptr, moved_ = nullptr;
    ActiveWindow last_;
};

}  // namespace

std::unique_ptr<ActiveWindowWatch> watch_active_window(
    std::function<void(const ActiveWindow&)> changed) {
    return std::make_unique<WinActiveWindowWatch>(std::move(changed));
}

}  // namespace qm::platform
