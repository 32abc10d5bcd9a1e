#pragma once

#include <functional>

namespace window {

class TForm1;

// The whole program: the application with its name, version and icon, the main window, and
// the event loop until the window closes. BeforeShow, when given, sees the window made but not
// yet shown (a benchmark hooks in there). The program takes no options, and neither does Qt:
// of argc/argv only the program's name is used.
int RunProgram(int argc, char** argv, const std::function<void(TForm1&)>& BeforeShow = {});

} // namespace window
