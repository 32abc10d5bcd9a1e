#include "win32/main_window.h"

#include "program/form_settings.h"
#include "win32/display_scale.h"
#include "win32/error_message_box.h"
#include "win32/key_message.h"
#include "win32/system_message.h"
#include "win32/wide_text.h"
#include "win32/window_dpi.h"

#include <utility>

namespace win32 {

namespace {

constexpr wchar_t ClassName[] = L"TForm1";
// The sizeable frame with a system menu and a minimize box, and no maximize box.
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;

// Shared: every form (and every load) has the same icon, which Windows frees with the program.
HICON LoadMainIcon(HINSTANCE Instance, int WidthMetric, int HeightMetric)
{
    return static_cast<HICON>(LoadImageW(Instance, L"MAINICON", IMAGE_ICON,
                                         GetSystemMetrics(WidthMetric),
                                         GetSystemMetrics(HeightMetric), LR_SHARED));
}

void RegisterFormClass(HINSTANCE Instance, WNDPROC Procedure)
{
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof Class;
    Class.lpfnWndProc = Procedure;
    Class.hInstance = Instance;
    Class.hIcon = LoadMainIcon(Instance, SM_CXICON, SM_CYICON);
    Class.hIconSm = LoadMainIcon(Instance, SM_CXSMICON, SM_CYSMICON);
    Class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    Class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    Class.lpszClassName = ClassName;
    if (RegisterClassExW(&Class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        ThrowSystemError("RegisterClassExW");
    }
}

// The client area the stored outer size leaves at 96 pixels an inch, with the frame Windows
// draws there (its size differs between Windows versions, and Wine's).
SIZE ClientAtBaseDpi()
{
    const RECT Frame = OuterRect(RECT{}, Style, BaseDpi);
    return {program::StoredWidth - (Frame.right - Frame.left),
            program::StoredHeight - (Frame.bottom - Frame.top)};
}

} // namespace

TForm1::TForm1(HINSTANCE Instance, PadReader ReadPad)
    : Timer1([this] { Timer1Timer(); }), Shared(Image1, Timer1, *this),
      Pads(Shared, std::move(ReadPad))
{
    RegisterFormClass(Instance, &TForm1::WindowProc);
    const std::wstring Caption = ToWide(program::Caption);
    // The window procedure takes the handle from the first message on (handle_).
    CreateWindowExW(0, ClassName, Caption.c_str(), Style, program::StoredLeft, program::StoredTop,
                    program::StoredWidth, program::StoredHeight, nullptr, nullptr, Instance, this);
    if (handle_ == nullptr) {
        ThrowSystemError("CreateWindowExW");
    }
    // The scale of the screen the window opened on.
    const int Dpi = WindowDpi(handle_);
    scale_ = WholeScaleFactor(Dpi);
    if (Dpi != BaseDpi) {
        FitToScreen();
    }
    Refit();
    Pads.Start(handle_);
    // Show: each change of the field repaints exactly the part of the screen it covers.
    Image1.SetChangeHook([this](const duel::FieldRect& Area) {
        if (handle_ != nullptr) {
            const RECT Changed = OnClient(Area);
            InvalidateRect(handle_, &Changed, FALSE);
        }
    });
    FormCreate();
}

TForm1::~TForm1()
{
    if (handle_ != nullptr) {
        DestroyWindow(handle_);
    }
}

void TForm1::FormCreate()
{
    Shared.ShowTitle();
}

void TForm1::FormKeyDown(std::uint16_t Key)
{
    Shared.KeyDown(Key);
}

void TForm1::Timer1Timer()
{
    Shared.Tick();
}

void TForm1::ShowErrorBox(std::string_view Caption, std::string_view Message)
{
    win32::ShowErrorBox(handle_, Caption, Message);
}

// Becoming active, the pads are read first, while the window is not active yet: what a pad
// holds as it becomes active is no press, only what it presses after.
void TForm1::Activate(bool Active)
{
    if (Active && !active_) {
        Pads.ReadAll();
    }
    active_ = Active;
    Pads.Pace();
}

RECT TForm1::OnClient(const duel::FieldRect& Area) const
{
    const int Left = (program::ImageMargin + Area.X) * scale_ - scrollBox_.X();
    const int Top = (program::ImageMargin + Area.Y) * scale_ - scrollBox_.Y();
    return {Left, Top, Left + Area.Width * scale_, Top + Area.Height * scale_};
}

// The stored outer size is right at 96 pixels an inch. On a screen of another scale the client
// area is the one the stored size gives at 96 times the whole factor, and the frame whatever
// the system draws it at: the window is its 96-pixel self scaled, whatever the frame's size.
void TForm1::FitToScreen()
{
    const SIZE Base = ClientAtBaseDpi();
    const RECT Client{0, 0, Base.cx * scale_, Base.cy * scale_};
    const RECT Outer = OuterRect(Client, Style, WindowDpi(handle_));
    SetWindowPos(handle_, nullptr, 0, 0, Outer.right - Outer.left, Outer.bottom - Outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Moved to a screen of NewDpi: the window keeps what it shows of the field, the client area
// (scroll bars included) changing with the whole factor, and the frame drawn at the new DPI.
SIZE TForm1::SizeAtDpi(int NewDpi) const
{
    RECT Window{};
    GetWindowRect(handle_, &Window);
    const RECT Frame = OuterRect(RECT{}, Style, WindowDpi(handle_));
    const int Factor = WholeScaleFactor(NewDpi);
    const RECT Client{0, 0,
                      (Window.right - Window.left - (Frame.right - Frame.left)) * Factor / scale_,
                      (Window.bottom - Window.top - (Frame.bottom - Frame.top)) * Factor / scale_};
    const RECT Outer = OuterRect(Client, Style, NewDpi);
    return {Outer.right - Outer.left, Outer.bottom - Outer.top};
}

// On a screen of another scale: the field at that screen's whole factor, in the rectangle
// Windows chose (which is SizeAtDpi's size where Windows asked for it first).
void TForm1::Rescale(int NewDpi, const RECT& Suggested)
{
    scale_ = WholeScaleFactor(NewDpi);
    SetWindowPos(handle_, nullptr, Suggested.left, Suggested.top, Suggested.right - Suggested.left,
                 Suggested.bottom - Suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Refit();
    InvalidateRect(handle_, nullptr, TRUE);
}

void TForm1::Refit()
{
    if (scrollBox_.Fit(handle_, program::SheetSize * scale_)) {
        InvalidateRect(handle_, nullptr, TRUE);
    }
}

void TForm1::Paint()
{
    PAINTSTRUCT Ps{};
    const HDC Dc = BeginPaint(handle_, &Ps);
    const RECT Field = OnClient(duel::WholeField);
    RECT Area{};
    if (IntersectRect(&Area, &Ps.rcPaint, &Field)) {
        // The field pixels under the area, each one a whole square of screen pixels, copied
        // without smoothing.
        const int Left = (Area.left - Field.left) / scale_;
        const int Top = (Area.top - Field.top) / scale_;
        const int Right = (Area.right - Field.left + scale_ - 1) / scale_;
        const int Bottom = (Area.bottom - Field.top + scale_ - 1) / scale_;
        SetStretchBltMode(Dc, COLORONCOLOR);
        StretchBlt(Dc, Field.left + Left * scale_, Field.top + Top * scale_,
                   (Right - Left) * scale_, (Bottom - Top) * scale_, Image1.Dc(), Left, Top,
                   Right - Left, Bottom - Top, SRCCOPY);
    }
    EndPaint(handle_, &Ps);
}

LRESULT CALLBACK TForm1::WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (Message == WM_NCCREATE) {
        auto* Creating =
            static_cast<TForm1*>(reinterpret_cast<const CREATESTRUCTW*>(LParam)->lpCreateParams);
        Creating->handle_ = Window;
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Creating));
    }
    auto* Self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    if (Self == nullptr) {
        return DefWindowProcW(Window, Message, WParam, LParam);
    }
    return Self->Dispatch(Window, Message, WParam, LParam);
}

LRESULT TForm1::Dispatch(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_PAINT: Paint(); return 0;
    case WM_KEYDOWN: FormKeyDown(VirtualKeyOf(WParam, LParam)); return 0;
    case WM_SYSKEYDOWN:
        // Alt is held: the duel sees the key too, then Windows (Alt+F4, the system menu).
        FormKeyDown(VirtualKeyOf(WParam, LParam));
        break;
    case WM_ACTIVATE: Activate(LOWORD(WParam) != WA_INACTIVE); break;
    case WM_DEVICECHANGE: Pads.ReadAll(); return TRUE;
    case WM_TIMER:
        if (WParam == XInputPads::TimerId) {
            Pads.TimerFired();
            return 0;
        }
        break;
    case WM_SIZE:
        // A minimized window has no client area; the view stays where it was.
        if (WParam != SIZE_MINIMIZED) {
            Refit();
        }
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (scrollBox_.Scroll(Window, Message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(WParam))) {
            InvalidateRect(Window, nullptr, TRUE);
        }
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        if (scrollBox_.Wheel(Window, Message == WM_MOUSEHWHEEL ? SB_HORZ : SB_VERT,
                             GET_WHEEL_DELTA_WPARAM(WParam))) {
            InvalidateRect(Window, nullptr, TRUE);
        }
        return 0;
    case WM_GETDPISCALEDSIZE:
        *reinterpret_cast<SIZE*>(LParam) = SizeAtDpi(static_cast<int>(LOWORD(WParam)));
        return TRUE;
    case WM_DPICHANGED:
        Rescale(static_cast<int>(LOWORD(WParam)), *reinterpret_cast<const RECT*>(LParam));
        return 0;
    case WM_DESTROY:
        if (OnClosed) {
            OnClosed();
        }
        return 0;
    case WM_NCDESTROY:
        handle_ = nullptr;
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        break;
    default: break;
    }
    return DefWindowProcW(Window, Message, WParam, LParam);
}

} // namespace win32
