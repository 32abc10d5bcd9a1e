// The start-up yardstick: the least a Windows program does to put a white 290 by 290 field on
// screen in a window of the stored place and size. Ends at its first paint.

#include "painted_line.h"
#include "program/form_settings.h"

namespace {

LRESULT CALLBACK BareProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (Message == WM_PAINT) {
        PAINTSTRUCT Ps{};
        const HDC Dc = BeginPaint(Window, &Ps);
        const RECT Field{program::ImageMargin, program::ImageMargin, program::SheetSize,
                         program::SheetSize};
        FillRect(Dc, &Field, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(Window, &Ps);
        bench::ReportFirstPaint();
    }
    return DefWindowProcW(Window, Message, WParam, LParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int ShowCommand)
{
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof Class;
    Class.lpfnWndProc = BareProcedure;
    Class.hInstance = Instance;
    Class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    Class.lpszClassName = L"BareWindow";
    RegisterClassExW(&Class);
    const HWND Window =
        CreateWindowExW(0, Class.lpszClassName, L"Bare",
                        WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME,
                        program::StoredLeft, program::StoredTop, program::StoredWidth,
                        program::StoredHeight, nullptr, nullptr, Instance, nullptr);
    ShowWindow(Window, ShowCommand);
    UpdateWindow(Window);
    MSG Message{};
    while (GetMessageW(&Message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&Message);
    }
    return 0;
}
