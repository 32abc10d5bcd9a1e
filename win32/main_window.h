#pragma once

#include "program/shared_form.h"
#include "win32/gdi_field.h"
#include "win32/scroll_box.h"
#include "win32/window_timer.h"
#include "win32/windows_api.h"
#include "win32/xinput_pads.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace win32 {

// The main window: the field (Image1) shown 8 pixels in from the client area's corner, the
// clock (Timer1), the players' pads, and the shared form they give the duel to. Made once by
// the program's start.
class TForm1 : public program::FormPlatform {
public:
    // Creates the window, hidden, from the stored settings and runs FormCreate. Throws
    // std::runtime_error with the system's message when Windows gives no window. The pads are
    // read with ReadPad.
    explicit TForm1(HINSTANCE Instance, PadReader ReadPad = SystemPadReader());
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    GdiField Image1;
    WindowTimer Timer1;
    program::SharedForm Shared;
    XInputPads Pads;

    // Called when the window goes (closed, or destroyed with the form): the program's message
    // loop ends there.
    std::function<void()> OnClosed;

    // Runs once, at the end of construction, before the window is first shown.
    void FormCreate();
    void FormKeyDown(std::uint16_t Key);
    void Timer1Timer();

    bool IsActive() const override { return active_; }
    void ShowErrorBox(std::string_view Caption, std::string_view Message) override;

    // Null once the window has been closed.
    HWND Handle() const { return handle_; }
    // Where the field's rectangle Area lies on the client area now.
    RECT OnClient(const duel::FieldRect& Area) const;

private:
    static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    LRESULT Dispatch(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    void Activate(bool Active);
    void Paint();
    void FitToScreen();
    SIZE SizeAtDpi(int NewDpi) const;
    void Rescale(int NewDpi, const RECT& Suggested);
    void Refit();

    HWND handle_ = nullptr;
    bool active_ = false;
    int scale_ = 1;
    ScrollBox scrollBox_;
};

} // namespace win32
