#pragma once

#include "win32/windows_api.h"

#include <functional>

namespace win32 {

class TForm1;

// The program's start: the main window from its stored settings, shown as the starter asked
// (ShowCommand), then the message loop until the window is closed. BeforeShow, if given, sees
// the window first (a benchmark watches its painting). Returns the exit code; an error at start
// is shown in an error box and ends the program with 1.
int RunProgram(HINSTANCE Instance, int ShowCommand,
               const std::function<void(TForm1&)>& BeforeShow = {});

} // namespace win32
