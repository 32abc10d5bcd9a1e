#include "win32/window_dpi.h"

namespace win32 {

namespace {

// A function of user32 by name, or null where this Windows has none.
template <class Function> Function User32Function(const char* Name)
{
    const HMODULE User32 = GetModuleHandleW(L"user32.dll");
    if (User32 == nullptr) {
        return nullptr;
    }
    // The documented way to call what an older Windows may lack: a cast of the address.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(User32, Name)));
}

int ScreenDpi()
{
    const HDC Screen = GetDC(nullptr);
    const int Dpi = GetDeviceCaps(Screen, LOGPIXELSX);
    ReleaseDC(nullptr, Screen);
    return Dpi;
}

} // namespace

int WindowDpi(HWND Window)
{
    using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
    const auto GetDpi = User32Function<GetDpiForWindowCall>("GetDpiForWindow");
    if (GetDpi != nullptr) {
        if (const UINT Dpi = GetDpi(Window); Dpi != 0) {
            return static_cast<int>(Dpi);
        }
    }
    return ScreenDpi();
}

RECT OuterRect(const RECT& Client, DWORD Style, int Dpi)
{
    using AdjustForDpiCall = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    const auto AdjustForDpi = User32Function<AdjustForDpiCall>("AdjustWindowRectExForDpi");
    RECT Outer = Client;
    if (AdjustForDpi != nullptr) {
        AdjustForDpi(&Outer, Style, FALSE, 0, static_cast<UINT>(Dpi));
    } else {
        AdjustWindowRectEx(&Outer, Style, FALSE, 0);
    }
    return Outer;
}

} // namespace win32
