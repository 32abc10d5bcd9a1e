// The program's own start, through the same RunProgram() as Зорвени.exe, ending when the window
// has painted the field for the first time.

#include "painted_line.h"
#include "win32/main_window.h"
#include "win32/run_program.h"

namespace {

// The window's own procedure, kept on the window while the probe watches it.
constexpr wchar_t OriginalProcedure[] = L"ZorveniProbe.OriginalProcedure";

LRESULT CALLBACK WatchPaint(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    const auto Original = reinterpret_cast<WNDPROC>(GetPropW(Window, OriginalProcedure));
    const LRESULT Result = CallWindowProcW(Original, Window, Message, WParam, LParam);
    if (Message == WM_PAINT) {
        bench::ReportFirstPaint();
    }
    return Result;
}

} // namespace

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int ShowCommand)
{
    return win32::RunProgram(Instance, ShowCommand, [](win32::TForm1& Form) {
        const LONG_PTR Original =
            SetWindowLongPtrW(Form.Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchPaint));
        SetPropW(Form.Handle(), OriginalProcedure, reinterpret_cast<HANDLE>(Original));
    });
}
