#include "win32/scroll_box.h"

#include <initializer_list>

namespace {

// A click on a bar's arrow moves the view by a twentieth of the sheet.
constexpr int LinesPerSheet = 20;

} // namespace

bool ScrollBox::Fit(HWND Window, int SheetExtent)
{
    line_ = SheetExtent / LinesPerSheet;
    const int Before[2] = {x_, y_};
    for (const int Bar : {SB_HORZ, SB_VERT}) {
        // Showing one bar narrows the client area for the other, so each reads it afresh.
        RECT Client{};
        GetClientRect(Window, &Client);
        SCROLLINFO Info{};
        Info.cbSize = sizeof Info;
        Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        Info.nMin = 0;
        Info.nMax = SheetExtent - 1;
        Info.nPage = static_cast<UINT>(Bar == SB_HORZ ? Client.right : Client.bottom);
        Info.nPos = Offset(Bar);
        SetScrollInfo(Window, Bar, &Info, TRUE);
        // Windows pulls the position back into the new range.
        Offset(Bar) = GetScrollPos(Window, Bar);
    }
    return x_ != Before[0] || y_ != Before[1];
}

bool ScrollBox::Scroll(HWND Window, int Bar, int Request)
{
    SCROLLINFO Info{};
    Info.cbSize = sizeof Info;
    Info.fMask = SIF_ALL;
    GetScrollInfo(Window, Bar, &Info);
    const int Page = static_cast<int>(Info.nPage);
    switch (Request) {
    case SB_LINEUP: return MoveTo(Window, Bar, Info.nPos - line_);
    case SB_LINEDOWN: return MoveTo(Window, Bar, Info.nPos + line_);
    case SB_PAGEUP: return MoveTo(Window, Bar, Info.nPos - Page);
    case SB_PAGEDOWN: return MoveTo(Window, Bar, Info.nPos + Page);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return MoveTo(Window, Bar, Info.nTrackPos);
    case SB_TOP: return MoveTo(Window, Bar, Info.nMin);
    case SB_BOTTOM: return MoveTo(Window, Bar, Info.nMax);
    default: return false;
    }
}

bool ScrollBox::Wheel(HWND Window, int Bar, int Delta)
{
    UINT LinesPerNotch = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &LinesPerNotch, 0);
    // "A page a notch" (WHEEL_PAGESCROLL) and the like: at most the whole sheet.
    if (LinesPerNotch > LinesPerSheet) {
        LinesPerNotch = LinesPerSheet;
    }
    const int Lines = Delta * static_cast<int>(LinesPerNotch) / WHEEL_DELTA;
    // The wheel turned away from the user shows what lies above.
    const int Step = Bar == SB_VERT ? -Lines * line_ : Lines * line_;
    return MoveTo(Window, Bar, Offset(Bar) + Step);
}

bool ScrollBox::MoveTo(HWND Window, int Bar, int Position)
{
    SCROLLINFO Info{};
    Info.cbSize = sizeof Info;
    Info.fMask = SIF_POS;
    Info.nPos = Position;
    SetScrollInfo(Window, Bar, &Info, TRUE);
    const int Now = GetScrollPos(Window, Bar);
    const bool Moved = Now != Offset(Bar);
    Offset(Bar) = Now;
    return Moved;
}
