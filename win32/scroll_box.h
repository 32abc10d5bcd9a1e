#pragma once

#include "win32/windows_api.h"

namespace win32 {

// The client area as a view onto a square sheet (the field and its margin): a scroll bar in
// each direction in which the client area is smaller than the sheet, moved with the mouse (the
// bars and the wheel) and never with keys, which belong to the game.
class ScrollBox {
public:
    // Sets both bars for the window's size as it is now: a bar in each direction in which the
    // sheet does not fit, whichever bars were shown before. Returns true when the view moved.
    bool Fit(HWND Window, int SheetExtent);
    // A WM_HSCROLL (SB_HORZ) or WM_VSCROLL (SB_VERT) message's request, LOWORD(WParam).
    bool Scroll(HWND Window, int Bar, int Request);
    // A mouse wheel's turn: WM_MOUSEWHEEL (SB_VERT, positive away from the user) or
    // WM_MOUSEHWHEEL (SB_HORZ, positive to the right), in WHEEL_DELTA units a notch; parts
    // of a notch add up.
    bool Wheel(HWND Window, int Bar, int Delta);

    // How far the view has moved from the sheet's top-left corner, in client pixels.
    int X() const { return x_; }
    int Y() const { return y_; }

private:
    bool MoveTo(HWND Window, int Bar, int Position);
    int& Offset(int Bar) { return Bar == SB_HORZ ? x_ : y_; }

    int x_ = 0;
    int y_ = 0;
    int line_ = 1;
    // The wheel's turn not yet scrolled, in WHEEL_DELTA parts of a line.
    int wheelX_ = 0;
    int wheelY_ = 0;
};

} // namespace win32
