#pragma once

#include "win32/windows_api.h"

namespace bench {

// Tells the start-up benchmark that the field is on screen (one line on standard output, which
// the benchmark reads from a pipe and times), then ends the process on the spot: closing the
// window would count in nothing the start-up is about.
inline void ReportFirstPaint()
{
    static constexpr char Line[] = "painted\n";
    DWORD Written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), Line, sizeof Line - 1, &Written, nullptr);
    ExitProcess(0);
}

} // namespace bench
