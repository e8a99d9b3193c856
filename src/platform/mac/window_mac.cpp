// Windows and macOS: the window manager keeps a stays-on-top window on top by itself.
#include <QScreen>
#include <QWidget>

#include "platform/platform.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace qm::platform {

PlatformTraits traits() {
    return {.system = "Darwin", .canvas_background = "#2a2a2a", .command_key = true};
}

void _enable_high_dpi_awareness() {
#ifdef _WIN32
    using SetContext = BOOL(WINAPI*)(HANDLE);
    using SetAwareness = HRESULT(WINAPI*)(int);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32) {
        if (auto f = reinterpret_cast<SetContext>(
                reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")))) {
            f(reinterpret_cast<HANDLE>(static_cast<intptr_t>(-4)));
            return;
        }
    }
    if (HMODULE shcore = LoadLibraryW(L"shcore.dll")) {
        if (auto f = reinterpret_cast<SetAwareness>(
                reinterpret_cast<void*>(GetProcAddress(shcore, "SetProcessDpiAwareness")))) {
            f(2);
            return;
        }
    }
    SetProcessDPIAware();
#endif
}

double display_scale(QWidget* main_window) {
#ifdef _WIN32
    (void)main_window;
    using GetDpi = UINT(WINAPI*)();
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    auto f = user32 ? reinterpret_cast<GetDpi>(
                          reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForSystem")))
                    : nullptr;
    return (f ? static_cast<double>(f()) : 96.0) / 96.0;
#elif defined(__APPLE__)
    if (!main_window || !main_window->screen()) return 1.0;
    double ppp = main_window->screen()->logicalDotsPerInchY() / 72.0;
    return std::max(1.0, ppp / 1.3333333);
#else
    (void)main_window;
    return 1.0;
#endif
}

bool compositing_active() {
#if defined(_WIN32) || defined(__APPLE__)
    return true;
#else
    return false;
#endif
}

std::uintptr_t native_handle(QWidget* window) {
    return window ? static_cast<std::uintptr_t>(window->winId()) : 0;
}

std::unique_ptr<StackingGuard> keep_on_top(QWidget*) {
    return std::make_unique<StackingGuard>();
}

}  // namespace qm::platform
