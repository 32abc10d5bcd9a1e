// The main window on a real (Wine's) window system: its stored settings, the title screen, keys
// as messages, the error box, what each change repaints, scroll bars and closing.

#include "message_pump.h"
#include "text_box_size.h"
#include "win32/main_window.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// Where gtest looks for them: beside RECT, in the global namespace.
static bool operator==(const RECT& A, const RECT& B)
{
    return EqualRect(&A, &B) != FALSE;
}

static std::ostream& operator<<(std::ostream& Out, const RECT& R)
{
    return Out << "{" << R.left << ", " << R.top << ", " << R.right << ", " << R.bottom << "}";
}

namespace {

LPARAM KeyBits(std::uint32_t ScanCode, bool AltHeld = false)
{
    return static_cast<LPARAM>(1U | ScanCode << 16 | (AltHeld ? 1U << 29 : 0U));
}

// Whether a WM_QUIT waits in this thread's queue (taken out, so that none ends a later loop).
bool QuitPosted()
{
    MSG Quit{};
    return PeekMessageW(&Quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

class Form : public ::testing::Test {
protected:
    win32::TForm1 Form1{GetModuleHandleW(nullptr)};

    void Key(WPARAM VirtualKey, std::uint32_t ScanCode)
    {
        SendMessageW(Form1.Handle(), WM_KEYDOWN, VirtualKey, KeyBits(ScanCode));
    }
    void AltKey(WPARAM VirtualKey, std::uint32_t ScanCode)
    {
        SendMessageW(Form1.Handle(), WM_SYSKEYDOWN, VirtualKey, KeyBits(ScanCode, true));
    }
    int PaintedPixels()
    {
        int Count = 0;
        for (int Y = 0; Y < duel::FieldSize; ++Y) {
            for (int X = 0; X < duel::FieldSize; ++X) {
                Count += Form1.Image1.ReadPixel(X, Y) != 0xFFFFFF ? 1 : 0;
            }
        }
        return Count;
    }
    RECT UpdateRect()
    {
        RECT Update{};
        GetUpdateRect(Form1.Handle(), &Update, FALSE);
        return Update;
    }
};

TEST_F(Form, OpensWithItsStoredSettings)
{
    const HWND Window = Form1.Handle();
    wchar_t Text[64] = {};
    GetClassNameW(Window, Text, 64);
    EXPECT_EQ(std::wstring(Text), L"TForm1");
    GetWindowTextW(Window, Text, 64);
    EXPECT_EQ(std::wstring(Text), L"Зорвени");

    RECT Outer{};
    GetWindowRect(Window, &Outer);
    EXPECT_EQ(Outer, (RECT{283, 116, 283 + 315, 116 + 344}));

    const auto Style = static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_STYLE));
    EXPECT_TRUE(Style & WS_CAPTION);
    EXPECT_TRUE(Style & WS_SYSMENU);
    EXPECT_TRUE(Style & WS_MINIMIZEBOX);
    EXPECT_TRUE(Style & WS_THICKFRAME) << "sizeable";
    EXPECT_FALSE(Style & WS_MAXIMIZEBOX);
    // The field and its margin fit: no scroll bars.
    EXPECT_FALSE(Style & (WS_HSCROLL | WS_VSCROLL));

    EXPECT_EQ(GetClassLongPtrW(Window, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
    EXPECT_NE(GetClassLongPtrW(Window, GCLP_HICON), 0) << "MAINICON, big";
    EXPECT_NE(GetClassLongPtrW(Window, GCLP_HICONSM), 0) << "MAINICON, small";
    EXPECT_FALSE(Form1.Timer1.Enabled());
    EXPECT_EQ(Form1.Timer1.Interval(), 1u);
}

TEST_F(Form, KeyMessagesDriveTheDuel)
{
    Key(VK_SPACE, 0x39);
    EXPECT_TRUE(Form1.Timer1.Enabled());
    EXPECT_EQ(PaintedPixels(), 2);
    EXPECT_EQ(Form1.Image1.ReadPixel(145, 29), 255u);
    EXPECT_EQ(Form1.Image1.ReadPixel(145, 261), 32768u);

    // With Alt held the key reaches the duel as well.
    AltKey(VK_LEFT, 0x4B);
    EXPECT_EQ(Form1.Game.RedRider.Heading, duel::hdLeft);
    // The physical D key, whatever the layout calls it.
    Key(0xEA, 0x20);
    EXPECT_EQ(Form1.Game.GreenRider.Heading, duel::hdRight);
    // A key sent by its virtual-key code alone, with no scan code, steers by that code.
    Key('W', 0);
    EXPECT_EQ(Form1.Game.GreenRider.Heading, duel::hdUp);
    Key(VK_SUBTRACT, 0x4A);
    EXPECT_EQ(Form1.Timer1.Interval(), 2u);
}

TEST_F(Form, EachChangeRepaintsExactlyWhatItCovers)
{
    // Shown, as the program shows it: Windows keeps no update region for a hidden window.
    ShowWindow(Form1.Handle(), SW_SHOWNOACTIVATE);
    ValidateRect(Form1.Handle(), nullptr);
    Form1.Image1.PaintPixel(0, 0, duel::clRed);
    EXPECT_EQ(UpdateRect(), (RECT{8, 8, 9, 9}));

    ValidateRect(Form1.Handle(), nullptr);
    Form1.Image1.PaintPixel(289, 100, duel::clGreen);
    EXPECT_EQ(UpdateRect(), (RECT{297, 108, 298, 109}));

    ValidateRect(Form1.Handle(), nullptr);
    Form1.Image1.PaintPixel(290, 100, duel::clGreen);
    Form1.Image1.PaintPixel(-1, 0, duel::clGreen);
    EXPECT_EQ(UpdateRect(), (RECT{0, 0, 0, 0})) << "nothing outside the field";

    // A text cut at the right edge repaints up to the edge only.
    ValidateRect(Form1.Handle(), nullptr);
    const SIZE Box = TextBoxSize("Нажми пробел, чтобы начать заново.");
    Form1.Image1.WriteText(200, 100, "Нажми пробел, чтобы начать заново.");
    ASSERT_GT(200 + Box.cx, 290);
    EXPECT_EQ(UpdateRect(), (RECT{208, 108, 298, 108 + Box.cy}));
}

TEST_F(Form, ASmallClientAreaScrollsWithTheMouseOnly)
{
    const HWND Window = Form1.Handle();
    SetWindowPos(Window, nullptr, 0, 0, 200, 250, SWP_NOMOVE | SWP_NOZORDER);
    auto Style = static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_STYLE));
    EXPECT_TRUE(Style & WS_HSCROLL);
    EXPECT_TRUE(Style & WS_VSCROLL);

    Key(VK_SPACE, 0x39);
    Key(VK_DOWN, 0x50);
    Key(VK_RIGHT, 0x4D);
    Key(VK_NEXT, 0x51);
    Key(VK_END, 0x4F);
    EXPECT_EQ(GetScrollPos(Window, SB_VERT), 0) << "keys belong to the game";
    EXPECT_EQ(GetScrollPos(Window, SB_HORZ), 0);

    // The wheel turned towards the user shows what lies below.
    SendMessageW(Window, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    const int Down = GetScrollPos(Window, SB_VERT);
    EXPECT_GT(Down, 0);
    EXPECT_EQ(Form1.OnClient(duel::WholeField).top, 8 - Down);
    SendMessageW(Window, WM_HSCROLL, SB_BOTTOM, 0);
    RECT Client{};
    GetClientRect(Window, &Client);
    EXPECT_EQ(Form1.OnClient(duel::WholeField).right, Client.right) << "scrolled to the end";

    // Big enough again: the bars go and the field is back in its place.
    SetWindowPos(Window, nullptr, 0, 0, 315, 344, SWP_NOMOVE | SWP_NOZORDER);
    Style = static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_STYLE));
    EXPECT_FALSE(Style & (WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(Form1.OnClient(duel::WholeField), (RECT{8, 8, 298, 298}));
}

struct WheelCase {
    const char* Name;
    UINT Message; // WM_MOUSEWHEEL or WM_MOUSEHWHEEL
    std::vector<short> Deltas;
    // How far the view moves, in lines: down or right positive.
    int Lines;
};

// At three lines a notch a line is 40 of the wheel's units: fine wheels and touchpads send less
// at a time.
const WheelCase WheelCases[] = {
    {"a notch down", WM_MOUSEWHEEL, {-120}, 3},
    {"a notch up", WM_MOUSEWHEEL, {120}, -3},
    {"tenths of a notch add up to a notch",
     WM_MOUSEWHEEL,
     {-10, -10, -10, -10, -10, -10, -10, -10, -10, -10, -10, -10},
     3},
    {"less than a line waits", WM_MOUSEWHEEL, {-10, -10, -10}, 0},
    {"and moves a line when it is one", WM_MOUSEWHEEL, {-10, -10, -10, -10}, 1},
    {"a turn back starts afresh", WM_MOUSEWHEEL, {-30, 30, 30, 30, 30}, -3},
    {"back and forth by less than a line stays", WM_MOUSEWHEEL, {-30, 30, -30, 30}, 0},
    {"to the right in parts", WM_MOUSEHWHEEL, {10, 10, 10, 10}, 1},
    {"a notch left", WM_MOUSEHWHEEL, {-120}, -3},
};

TEST(FormWheel, PartsOfANotchAddUpToLines)
{
    UINT LinesPerNotch = 0;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &LinesPerNotch, 0);
    ASSERT_EQ(LinesPerNotch, 3u) << "this test wants the default of three lines a notch";
    for (const WheelCase& Case : WheelCases) {
        SCOPED_TRACE(Case.Name);
        const win32::TForm1 Form1(GetModuleHandleW(nullptr));
        const HWND Window = Form1.Handle();
        SetWindowPos(Window, nullptr, 0, 0, 150, 150, SWP_NOMOVE | SWP_NOZORDER);
        const int Bar = Case.Message == WM_MOUSEHWHEEL ? SB_HORZ : SB_VERT;
        const UINT Scroll = Bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
        // Five lines in by the bar's arrow, so that a turn either way has room.
        SendMessageW(Window, Scroll, SB_LINEDOWN, 0);
        const int Line = GetScrollPos(Window, Bar);
        ASSERT_GT(Line, 0);
        for (int Lines = 1; Lines < 5; ++Lines) {
            SendMessageW(Window, Scroll, SB_LINEDOWN, 0);
        }
        const int Start = GetScrollPos(Window, Bar);
        ASSERT_EQ(Start, 5 * Line);

        for (const short Delta : Case.Deltas) {
            SendMessageW(Window, Case.Message, MAKEWPARAM(0, static_cast<WORD>(Delta)), 0);
        }
        EXPECT_EQ(GetScrollPos(Window, Bar) - Start, Case.Lines * Line);
    }
}

TEST_F(Form, IsDrawnPerMonitorByItsManifest)
{
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(Form1.Handle())),
              DPI_AWARENESS_PER_MONITOR_AWARE);
}

// Windows asks the window for its size on the new screen (WM_GETDPISCALEDSIZE), then moves it
// into the rectangle it suggests from that (WM_DPICHANGED). Under Wine the frame stays as drawn
// at 96 pixels an inch (Wine 8: 8 wider and 27 higher than the client area, Wine 10: 34 higher),
// so the suggested rectangles are made with the frame the window has.
TEST_F(Form, MovedToAScreenOfAnotherScaleItIsReLaidAtThatWholeFactor)
{
    const HWND Window = Form1.Handle();
    const auto SizeAt = [Window](int Dpi) {
        SIZE Size{};
        EXPECT_TRUE(SendMessageW(Window, WM_GETDPISCALEDSIZE, static_cast<WPARAM>(Dpi),
                                 reinterpret_cast<LPARAM>(&Size)));
        return Size;
    };
    const auto MoveTo = [Window](int Dpi, const RECT& Suggested) {
        SendMessageW(Window, WM_DPICHANGED, MAKEWPARAM(Dpi, Dpi),
                     reinterpret_cast<LPARAM>(&Suggested));
        RECT Client{};
        GetClientRect(Window, &Client);
        return Client;
    };
    RECT Opened{};
    GetClientRect(Window, &Opened);
    EXPECT_EQ(Opened.right, 307);
    const LONG FrameWidth = 315 - Opened.right;
    const LONG FrameHeight = 344 - Opened.bottom;
    const SIZE Same = SizeAt(96);
    EXPECT_EQ(Same.cx, 315);
    EXPECT_EQ(Same.cy, 344);
    // Twice the client area, in a frame drawn for the new screen.
    const RECT Twice{0, 0, 2 * Opened.right, 2 * Opened.bottom};
    const SIZE AtTwo = SizeAt(192);
    EXPECT_GT(AtTwo.cx, Twice.right);
    EXPECT_GT(AtTwo.cy, Twice.bottom);

    for (const int Dpi : {192, 144}) {
        SCOPED_TRACE(Dpi);
        EXPECT_EQ(MoveTo(Dpi, RECT{100, 50, 100 + Twice.right + FrameWidth,
                                   50 + Twice.bottom + FrameHeight}),
                  Twice);
        RECT Outer{};
        GetWindowRect(Window, &Outer);
        EXPECT_EQ(Outer.left, 100);
        EXPECT_EQ(Outer.top, 50);
        EXPECT_EQ(Form1.OnClient(duel::WholeField), (RECT{16, 16, 596, 596})) << "field at 2";
        EXPECT_FALSE(GetWindowLongPtrW(Window, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
    }

    // Back: the size it opened at.
    const SIZE Back = SizeAt(96);
    EXPECT_EQ(Back.cx, 315);
    EXPECT_EQ(Back.cy, 344);
    EXPECT_EQ(MoveTo(96, RECT{283, 116, 283 + 315, 116 + 344}), Opened);
    EXPECT_EQ(Form1.OnClient(duel::WholeField), (RECT{8, 8, 298, 298}));
}

TEST_F(Form, AGameGoesOnWhileTheWindowIsMinimized)
{
    Key(VK_SPACE, 0x39);
    ShowWindow(Form1.Handle(), SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(IsIconic(Form1.Handle()));
    PumpUntil([this] { return Form1.Game.RedRider.Y >= 29 + 5; }, 10000);
    EXPECT_GE(Form1.Game.RedRider.Y, 29 + 5) << "ticks while minimized";
    EXPECT_EQ(Form1.Image1.ReadPixel(145, 29 + 5), 255u);
}

// The form tells whoever runs the message loop that it closed; ending the loop is theirs.
TEST_F(Form, AltF4ClosesTheWindowInAnyStateAndTheFormSaysSo)
{
    int Closed = 0;
    Form1.OnClosed = [&Closed] { ++Closed; };
    Key(VK_SPACE, 0x39);
    AltKey(VK_F4, 0x3E);
    // Windows posts itself the close command.
    MSG Message{};
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
        ASSERT_NE(Message.message, static_cast<UINT>(WM_QUIT)) << "the form quit the loop";
        DispatchMessageW(&Message);
    }
    EXPECT_EQ(Form1.Handle(), nullptr);
    EXPECT_EQ(Closed, 1);
}

TEST(FormEnd, ADestroyedFormQuitsNoLoop)
{
    {
        const win32::TForm1 Destroyed(GetModuleHandleW(nullptr));
    }
    win32::TForm1 Closed(GetModuleHandleW(nullptr));
    SendMessageW(Closed.Handle(), WM_CLOSE, 0, 0);
    ASSERT_EQ(Closed.Handle(), nullptr);
    EXPECT_FALSE(QuitPosted());
}

// Each form's two icons are the program's shared ones: making and ending forms leaves no icon
// behind.
TEST(FormEnd, EveryFormHasTheSameSharedIcons)
{
    const auto Shared = [](int Width, int Height) {
        return reinterpret_cast<LONG_PTR>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON",
                                                     IMAGE_ICON, GetSystemMetrics(Width),
                                                     GetSystemMetrics(Height), LR_SHARED));
    };
    for (int Made = 0; Made < 3; ++Made) {
        win32::TForm1 Form1(GetModuleHandleW(nullptr));
        EXPECT_EQ(GetClassLongPtrW(Form1.Handle(), GCLP_HICON), Shared(SM_CXICON, SM_CYICON));
        EXPECT_EQ(GetClassLongPtrW(Form1.Handle(), GCLP_HICONSM), Shared(SM_CXSMICON, SM_CYSMICON));
    }
}

} // namespace
