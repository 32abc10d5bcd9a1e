#pragma once

#include "win32/windows_api.h"

namespace win32 {

// The per-window DPI calls of Windows 10 (1607 on), looked up while the program runs so that
// it still starts on older Windows, where the screen's DPI stands for every window.

// The pixels an inch a window is drawn at now.
int WindowDpi(HWND Window);

// The outer rectangle of a window of Style whose client area is Client, with the frame as
// Windows draws it at Dpi.
RECT OuterRect(const RECT& Client, DWORD Style, int Dpi);

} // namespace win32
