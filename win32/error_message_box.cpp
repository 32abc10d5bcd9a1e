/*
 * Converts both UTF-8 texts to wide temporaries, which live until the modal MessageBoxW call
 * returns.
 */
#include "win32/error_message_box.h"

#include "win32/wide_text.h"

namespace win32 {

void ShowErrorBox(HWND Owner, std::string_view Utf8Caption, std::string_view Utf8Message)
{
    MessageBoxW(Owner, ToWide(Utf8Message).c_str(), ToWide(Utf8Caption).c_str(),
                MB_OK | MB_ICONERROR);
}

} // namespace win32
