/*
 * Turns the measured idle and running rows into a fixed-width table and into goal lines that each
 * carry a verdict, all on stdout. Rows name their subject by pointer and the goal functions pick
 * theirs out by comparing addresses, so the subjects have to outlive the rows and the caller must
 * pass the very objects that were measured. Two subjects' running rows are paired by timer period.
 * Nothing here changes the rows.
 */
#include "pace_report.h"

#include "bench/shared/report.h"

#include <cstdio>
#include <string_view>

namespace bench {

namespace {

// A name's length as printf's precision: names are views, printed with "%.*s".
int Length(std::string_view Name)
{
    // The "*" in a printf precision takes an int; a size_t there would be read with the wrong
    // width.
    return static_cast<int>(Name.size());
}

// The running row of Subject at a target period; null where it did not run.
const RunningRow* RowAt(const PaceRows& Rows, const PaceSubject* Subject, int TargetMs)
{
    // Matches on the period because Setting has no common unit: the window reports its Interval, a
    // bare subject its milliseconds. The result points into Rows.Running, so it holds only while
    // that vector is unchanged.
    for (const RunningRow& R : Rows.Running) {
        if (Subject != nullptr && R.Subject == Subject && R.TargetMs == TargetMs) {
            return &R;
        }
    }
    return nullptr;
}

} // namespace

void PrintRows(const PaceRows& Rows)
{
    std::printf("%-7s %-7s %6s %5s %8s %8s %8s %6s %9s %8s %8s\n", "subject", "setting", "target",
                "gaps", "median", "p99", "cpu ms/s", "timers", "wakeups/s", "restarts", "new/tick");
    for (const IdleRow& R : Rows.Idle) {
        const std::string_view Name = R.Subject->Name();
        // The width of 7 pads but does not cut, so the longer "idle (clock on!)" pushes the rest
        // of its line to the right.
        std::printf("%-7.*s %-7s %6s %5s %8s %8s %8.2f %6lld %9.1f %8s %8s\n", Length(Name),
                    Name.data(), R.ClockOn ? "idle (clock on!)" : "idle", "-", "-", "-", "-",
                    R.CpuMsPerSecond, static_cast<long long>(R.TimerEvents), R.WakeUpsPerSecond,
                    "-", "-");
    }
    for (const RunningRow& R : Rows.Running) {
        const std::string_view Name = R.Subject->Name();
        std::printf("%-7.*s %-7u %6d %5zu %8.3f %8.3f %8.2f %6s %9.1f %8lld %8.2f\n", Length(Name),
                    Name.data(), static_cast<unsigned>(R.Setting), R.TargetMs, R.Period.Count,
                    R.Period.MedianMs, R.Period.P99Ms, R.CpuMsPerSecond, "-", R.WakeUpsPerSecond,
                    static_cast<long long>(R.Restarts), R.AllocationsPerTick);
    }
    std::fflush(stdout);
}

void PrintGoals(const PaceRows& Rows, const PaceSubject& Window, const PaceSubject* Bare)
{
    for (const IdleRow& R : Rows.Idle) {
        if (R.Subject == &Window) {
            std::printf("goal window idle: %s (%s)\n", Verdict(!R.ClockOn),
                        R.ClockOn ? "clock running" : "clock off");
        }
    }
    for (const RunningRow& R : Rows.Running) {
        if (R.Subject != &Window) {
            continue;
        }
        const RunningRow* BareRow = RowAt(Rows, Bare, R.TargetMs);
        // Signed, so the pace may miss on either side: at a target of 16, a median of 16.4 gives
        // +0.4 and is met, 15.4 gives -0.6 and is not.
        const double Off = R.Period.MedianMs - R.TargetMs;
        // With no bare row at this period the comparison counts as met, and the -1.00 printed
        // beside it shows that there was nothing to compare with.
        std::printf("goal window Interval %u: pace %s (%+.3f ms), cpu vs bare %s (%.2f vs %.2f), "
                    "cpu <= 5 ms/s %s\n",
                    static_cast<unsigned>(R.Setting), Verdict(Off <= 0.5 && Off >= -0.5), Off,
                    Verdict(BareRow == nullptr || R.CpuMsPerSecond <= BareRow->CpuMsPerSecond),
                    R.CpuMsPerSecond, BareRow != nullptr ? BareRow->CpuMsPerSecond : -1.0,
                    Verdict(R.CpuMsPerSecond <= 5.0));
    }
}

void PrintPadGoals(const PaceRows& Rows, const PaceSubject& Window, const PaceSubject* NoSdl,
                   const PaceSubject* Pads)
{
    for (const IdleRow& R : Rows.Idle) {
        // Scaled from the whole idle phase: 25 events in 5000 ms are 5.0 a second and still meet
        // the goal, 26 are 5.2 and do not.
        const double PerSecond = static_cast<double>(R.TimerEvents) * 1000.0 / IdleMs;
        if (R.Subject == &Window) {
            std::printf("goal pads idle: %s (%.1f timer events a second)\n",
                        Verdict(PerSecond <= 5.0 && !R.ClockOn), PerSecond);
        } else if (R.Subject == NoSdl) {
            std::printf("goal idle without SDL: %s (timer events %lld)\n",
                        Verdict(R.TimerEvents == 0 && !R.ClockOn),
                        static_cast<long long>(R.TimerEvents));
        }
    }
    const auto Against = [&Rows](const char* Goal, const PaceSubject& Dearer,
                                 const PaceSubject* Cheaper) {
        for (const RunningRow& R : Rows.Running) {
            // Rows of other subjects, and periods the cheaper subject did not run at, leave this
            // null and print no line. As an example, 2.08 against 2.00 ms/s is 1.040x and meets
            // the goal, 2.12 is 1.060x and does not.
            const RunningRow* Other =
                R.Subject == &Dearer ? RowAt(Rows, Cheaper, R.TargetMs) : nullptr;
            if (Other != nullptr) {
                const double Ratio = R.CpuMsPerSecond / Other->CpuMsPerSecond;
                std::printf("goal %s Interval %u: %s (%.2f vs %.2f ms/s, %.3fx)\n", Goal,
                            static_cast<unsigned>(R.Setting), Verdict(Ratio <= 1.05),
                            R.CpuMsPerSecond, Other->CpuMsPerSecond, Ratio);
            }
        }
    };
    Against("cpu with SDL and no pad vs without SDL", Window, NoSdl);
    // Pads is dereferenced here and needs the check; NoSdl goes on as a pointer, for which RowAt
    // accepts null.
    if (Pads != nullptr) {
        Against("cpu with two pads vs none", *Pads, &Window);
    }
}

} // namespace bench
