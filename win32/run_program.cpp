/*
 * Builds the main window, shows it and dispatches messages until closing it posts the quit
 * message.
 */
#include "win32/run_program.h"

#include "program/form_settings.h"
#include "win32/error_message_box.h"
#include "win32/main_window.h"

#include <exception>
#include <optional>

namespace win32 {

int RunProgram(HINSTANCE Instance, int ShowCommand, const std::function<void(TForm1&)>& BeforeShow)
{
    // Optional so that construction can sit inside the try while the window lives on until the
    // loop has ended.
    std::optional<TForm1> Form1;
    try {
        Form1.emplace(Instance);
    } catch (const std::exception& Error) {
        ShowErrorBox(nullptr, program::Caption, Error.what());
        return 1;
    }
    Form1->OnClosed = [] { PostQuitMessage(0); };
    if (BeforeShow) {
        BeforeShow(*Form1);
    }
    ShowWindow(Form1->Handle(), ShowCommand);
    UpdateWindow(Form1->Handle());

    MSG Message{};
    while (GetMessageW(&Message, nullptr, 0, 0) > 0) {
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
    // WM_QUIT carries the exit code in wParam: 0 from the PostQuitMessage(0) above.
    return static_cast<int>(Message.wParam);
}

} // namespace win32
