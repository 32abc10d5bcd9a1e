// The period the Windows clock really ticks at, for Interval 1, 16 and 128: the window timer
// of the platform (here Wine's), with the program's own clock, measured between ticks.
//
// Usage: tick_period_bench [SECONDS_EACH]     (default 3)

#include "bench/shared/stats.h"
#include "bench/shared/tick_log.h"
#include "win32/window_timer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Runs the message loop, which delivers the ticks, for a while.
void RunLoopFor(std::chrono::milliseconds Span)
{
    const auto End = std::chrono::steady_clock::now() + Span;
    MSG Message{};
    while (std::chrono::steady_clock::now() < End) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&Message);
        }
    }
}

} // namespace

int main(int Argc, char** Argv)
{
    const long Seconds = Argc > 1 ? std::strtol(Argv[1], nullptr, 10) : 3;
    if (Seconds < 1) {
        std::fprintf(stderr, "usage: tick_period_bench [SECONDS_EACH]\n");
        return 2;
    }
    bench::TickLog Log;
    win32::WindowTimer Timer1([&Log] { Log.Tick(); });

    std::printf("%-10s %7s %11s %9s\n", "interval", "ticks", "median ms", "p99 ms");
    for (const std::uint32_t Interval : {1U, 16U, 128U}) {
        Log.Clear();
        Timer1.SetInterval(Interval);
        Timer1.SetEnabled(true);
        RunLoopFor(std::chrono::seconds(Seconds));
        Timer1.SetEnabled(false);
        const bench::PeriodStats Stats = bench::Summarize(Log.Gaps());
        std::printf("%-10u %7zu %11.2f %9.2f\n", Interval, Stats.Count, Stats.MedianMs,
                    Stats.P99Ms);
    }
    return 0;
}
