#include "win32/run_program.h"

// The program takes no command line: it is not read.
int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE, PWSTR, int ShowCommand)
{
    return win32::RunProgram(Instance, ShowCommand);
}
