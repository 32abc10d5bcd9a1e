/*
 * Runs the clock on a system timer that belongs to a hidden message-only window. The constructor
 * gives the window this object's address, and WindowProc reads it back to call the tick handler.
 * StartTimer and StopTimer keep armed_ in step with the system timer. Ticks arrive only while the
 * thread that made the clock dispatches messages.
 */
#include "win32/window_timer.h"

#include "win32/system_message.h"

#include <algorithm>
#include <limits>

namespace win32 {

namespace {

constexpr wchar_t ClassName[] = L"ZorveniTimer";
constexpr UINT_PTR TimerId = 1;

void RegisterTimerClass(HINSTANCE Instance, WNDPROC Procedure)
{
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof Class;
    Class.lpfnWndProc = Procedure;
    Class.hInstance = Instance;
    Class.lpszClassName = ClassName;
    // Every clock after the first finds the class there already.
    if (RegisterClassExW(&Class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        ThrowSystemError("RegisterClassExW");
    }
}

} // namespace

WindowTimer::WindowTimer(TickHandler OnTimer) : onTimer_(std::move(OnTimer))
{
    const HINSTANCE Instance = GetModuleHandleW(nullptr);
    RegisterTimerClass(Instance, &WindowTimer::WindowProc);
    window_ =
        CreateWindowExW(0, ClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Instance, this);
    if (window_ == nullptr) {
        ThrowSystemError("the timer's window");
    }
}

WindowTimer::~WindowTimer()
{
    StopTimer();
    DestroyWindow(window_);
}

LRESULT CALLBACK WindowTimer::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    // Keeps the object's address as the window is being created; a message that comes before this
    // one finds null, which is why Self is tested below.
    if (Message == WM_NCCREATE) {
        const auto* Create = reinterpret_cast<const CREATESTRUCTW*>(LParam);
        SetWindowLongPtrW(Window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(Create->lpCreateParams));
    }
    auto* Self = reinterpret_cast<WindowTimer*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    // A timer message made before the timer was killed is not a tick.
    if (Message == WM_TIMER && WParam == TimerId && Self != nullptr && Self->armed_) {
        Self->onTimer_();
        return 0;
    }
    return DefWindowProcW(Window, Message, WParam, LParam);
}

std::int32_t WindowTimer::PeriodAskedFor(std::uint32_t Milliseconds) const
{
    // Caps the value before the signed cast: 3000000000 becomes 2147483647 instead of a negative
    // period.
    return static_cast<std::int32_t>(
        std::min<std::uint32_t>(Milliseconds, std::numeric_limits<std::int32_t>::max()));
}

bool WindowTimer::StartTimer(std::int32_t Period)
{
    // Clears armed_ first, so when SetTimer is refused the clock is left stopped as the exception
    // leaves.
    StopTimer();
    if (SetTimer(window_, TimerId, static_cast<UINT>(Period), nullptr) == 0) {
        throw duel::ClockError(SystemMessage(GetLastError()));
    }
    armed_ = true;
    return true;
}

void WindowTimer::StopTimer()
{
    if (armed_) {
        KillTimer(window_, TimerId);
        armed_ = false;
    }
}

} // namespace win32
