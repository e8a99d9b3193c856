// Windows: what the show needs to know of the system, DPI awareness and the display's scale,
// through user32 and shcore alone (no Qt), looked up at run time so that older systems still
// start.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdlib>

#include <cstdint>

#include "platform/platform.h"

namespace qm::platform {

namespace {

template <typename Fn>
Fn find_function(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
}

}  // namespace

PlatformTraits traits() {
    PlatformTraits t;
    t.system = "Windows";
    t.base_taskbar_height = 48;
    if (const char* cpu = std::getenv("PROCESSOR_ARCHITECTURE")) t.machine = cpu;
    return t;
}

// Per-monitor awareness where the system offers it, system-wide awareness otherwise.
void enable_high_dpi_awareness() {
    using SetContext = BOOL(WINAPI*)(HANDLE);
    using SetAwareness = HRESULT(WINAPI*)(int);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (auto f = find_function<SetContext>(user32, "SetProcessDpiAwarenessContext")) {
        f(reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-4)));  // per monitor, v2
        return;
    }
    if (auto f =
            find_function<SetAwareness>(LoadLibraryW(L"shcore.dll"), "SetProcessDpiAwareness")) {
        f(2);  // per monitor
        return;
    }
    SetProcessDPIAware();
}

double display_scale(QWidget*) {
    using GetDpi = UINT(WINAPI*)();
    auto f = find_function<GetDpi>(GetModuleHandleW(L"user32.dll"), "GetDpiForSystem");
    return (f ? static_cast<double>(f()) : 96.0) / 96.0;
}

// The desktop window manager always composes; the key colour does the rest.
bool compositing_active() {
    return true;
}

// The toolkit's own double-buffered painting serves this system.
std::unique_ptr<FramePresenter> present_directly(QWidget*) {
    return nullptr;
}

}  // namespace qm::platform
