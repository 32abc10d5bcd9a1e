#pragma once

#include "win32/windows_api.h"

#include <string_view>

namespace win32 {

// The error box of an error the program goes on after: the message under the title Caption,
// with an OK button. Returns when the player has closed it.
void ShowErrorBox(HWND Owner, std::string_view Utf8Caption, std::string_view Utf8Message);

} // namespace win32
