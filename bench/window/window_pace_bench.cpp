// Pace and CPU of the real window under a real display, against a bare widget that paints two
// pixels a tick. Prints one row per phase: the achieved tick period (median and 99th
// percentile, gaps inside one game only), the process's CPU milliseconds per second, the main
// thread's wake-ups per second, the heap allocations per tick, and the timer events seen while
// the title screen idles.
//
// Subjects: "timer", the bare widget's timer alone with nothing painted (the floor); "bare", the
// bare widget; "window", the real window, SDL started and no pad connected; "nosdl", the real
// window where SDL is absent; "pads", the real window running with two of SDL's virtual pads
// plugged in.
// Usage: window_pace_bench [seconds per running phase, default 10]
//        [timer|bare|window|nosdl|pads]
// (one subject alone, for profiling it; all of them by default).

#include "pace_phases.h"
#include "pace_report.h"
#include "pace_subjects.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

using namespace bench;

namespace {

using Subjects = std::vector<std::unique_ptr<PaceSubject>>;

// Makes a subject of kind S unless the command line picked another one, and measures it idle on
// its own screen before the next one is made.
template <class S>
S* AddUnlessOther(std::string_view Only, LoopRunner& Run, PaceRows& Rows, Subjects& All)
{
    if (!Only.empty() && Only != S::Key) {
        return nullptr;
    }
    auto Made = std::make_unique<S>();
    S* Subject = Made.get();
    Rows.Idle.push_back(MeasureIdle(Run, *Subject));
    // Quiet until its turn: what it leaves running would wake the next one's idle.
    Subject->Pause();
    All.push_back(std::move(Made));
    return Subject;
}

// Whether Word picks one of the kinds S.
template <class... S> bool IsKey(std::string_view Word)
{
    return ((Word == S::Key) || ...);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const std::string_view Only = argc > 2 ? argv[2] : "";
    if (Seconds <= 0 ||
        (!Only.empty() &&
         !IsKey<TimerSubject, BareWidgetSubject, WindowSubject, NoSdlSubject, PadsSubject>(Only))) {
        std::fprintf(stderr,
                     "usage: %s [seconds per running phase] [timer|bare|window|nosdl|pads]\n",
                     argv[0]);
        return 2;
    }
    std::printf("platform %s, %d s a running phase in %d interleaved slices, %d s idle\n",
                qPrintable(QGuiApplication::platformName()), Seconds, Slices, IdleMs / 1000);

    LoopRunner Run;
    PaceRows Rows;
    Subjects All;
    AddUnlessOther<TimerSubject>(Only, Run, Rows, All);
    const PaceSubject* Bare = AddUnlessOther<BareWidgetSubject>(Only, Run, Rows, All);
    const PaceSubject* Window = AddUnlessOther<WindowSubject>(Only, Run, Rows, All);
    const PaceSubject* NoSdl = AddUnlessOther<NoSdlSubject>(Only, Run, Rows, All);
    PadsSubject* Pads = AddUnlessOther<PadsSubject>(Only, Run, Rows, All);
    if (Pads != nullptr && !Pads->PlugTwoPads()) {
        std::fprintf(stderr, "SDL's virtual pads could not be plugged in\n");
        return 1;
    }
    Rows.Running = MeasureRunning(Run, Seconds * 1000, All);
    PrintRows(Rows);
    if (Window != nullptr) {
        PrintGoals(Rows, *Window, Bare);
    }
    if (Window != nullptr) {
        PrintPadGoals(Rows, *Window, NoSdl, Pads);
    }
    return 0;
}
