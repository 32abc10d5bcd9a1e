#include "win32/scroll_box.h"

#include <algorithm>
#include <initializer_list>

namespace win32 {

namespace {

// A click on a bar's arrow moves the view by a twentieth of the sheet.
constexpr int LinesPerSheet = 20;

} // namespace

bool ScrollBox::Fit(HWND Window, int SheetExtent)
{
    line_ = SheetExtent / LinesPerSheet;
    const int Before[2] = {x_, y_};
    // Which bars are needed is decided on the client area as it would be without any: read
    // with the bars that are shown now, a window grown back to full size would keep them
    // whenever their own width made the difference.
    RECT Client{};
    GetClientRect(Window, &Client);
    const auto Style = static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_STYLE));
    const int BarWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int BarHeight = GetSystemMetrics(SM_CYHSCROLL);
    const int Width = Client.right + ((Style & WS_VSCROLL) != 0 ? BarWidth : 0);
    const int Height = Client.bottom + ((Style & WS_HSCROLL) != 0 ? BarHeight : 0);
    // Each bar takes room from the other direction.
    bool Horizontal = Width < SheetExtent;
    const bool Vertical = Height < SheetExtent || (Horizontal && Height - BarHeight < SheetExtent);
    Horizontal = Horizontal || (Vertical && Width - BarWidth < SheetExtent);
    const int Pages[2] = {std::max(0, Width - (Vertical ? BarWidth : 0)),
                          std::max(0, Height - (Horizontal ? BarHeight : 0))};
    for (const int Bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO Info{};
        Info.cbSize = sizeof Info;
        Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        Info.nMin = 0;
        Info.nMax = SheetExtent - 1;
        // Windows hides a bar whose page takes in the whole sheet.
        Info.nPage = static_cast<UINT>(Pages[Bar == SB_HORZ ? 0 : 1]);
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
    // Fine wheels and touchpads send parts of a notch: they add up, a line for each
    // WHEEL_DELTA / LinesPerNotch, and what is short of a line waits for the next turn. A turn
    // the other way starts afresh.
    int& Pending = Bar == SB_HORZ ? wheelX_ : wheelY_;
    if ((Pending < 0 && Delta > 0) || (Pending > 0 && Delta < 0)) {
        Pending = 0;
    }
    Pending += Delta * static_cast<int>(LinesPerNotch);
    const int Lines = Pending / WHEEL_DELTA;
    Pending %= WHEEL_DELTA;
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

} // namespace win32
