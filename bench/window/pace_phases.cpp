#include "pace_phases.h"

#include "phase_totals.h"
#include "timer_event_counter.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>

namespace winbench {

namespace {
constexpr int SettleMs = 1000;
constexpr std::uint32_t WindowIntervals[] = {1, 32, 128};
} // namespace

IdleRow MeasureIdle(LoopRunner& Run, const PaceSubject& Subject)
{
    Run.RunFor(SettleMs);
    TimerEventCounter Counter(Run.StopTimer());
    qApp->installEventFilter(&Counter);
    const Sample From = Sample::Now();
    Run.RunFor(IdleMs);
    const Sample To = Sample::Now();
    qApp->removeEventFilter(&Counter);
    Totals Idle;
    Idle.Add(From, To);
    return {.Subject = &Subject,
            .ClockOn = Subject.Timer().isActive(),
            .CpuMsPerSecond = Idle.CpuMsPerSecond(),
            .TimerEvents = Counter.Count(),
            .WakeUpsPerSecond = Idle.WakeUpsPerSecond()};
}

std::vector<RunningRow> MeasureRunning(LoopRunner& Run, int RunMs,
                                       const std::vector<std::unique_ptr<PaceSubject>>& Subjects)
{
    std::vector<RunningRow> Rows;
    for (const std::uint32_t Interval : WindowIntervals) {
        std::vector<Totals> Sum(Subjects.size());
        for (const std::unique_ptr<PaceSubject>& Subject : Subjects) {
            Subject->Prepare(Interval);
            Subject->Log.Clear();
            Subject->Restarts = 0;
        }
        for (int Slice = 0; Slice < Slices; ++Slice) {
            for (std::size_t K = 0; K < Subjects.size(); ++K) {
                PaceSubject& Subject = *Subjects[K];
                Subject.Resume();
                const Sample From = Sample::Now();
                Run.RunFor(RunMs / Slices);
                const Sample To = Sample::Now();
                Subject.Pause();
                Sum[K].Add(From, To);
            }
        }
        for (std::size_t K = 0; K < Subjects.size(); ++K) {
            const PaceSubject& Subject = *Subjects[K];
            Rows.push_back({.Subject = &Subject,
                            .Setting = Subject.Setting(),
                            .TargetMs = Subject.Timer().interval(),
                            .Period = Summarize(Subject.Log.Gaps()),
                            .CpuMsPerSecond = Sum[K].CpuMsPerSecond(),
                            .WakeUpsPerSecond = Sum[K].WakeUpsPerSecond(),
                            .Restarts = Subject.Restarts,
                            .AllocationsPerTick = Sum[K].AllocationsPer(Subject.Log.Ticks())});
        }
    }
    return Rows;
}

} // namespace winbench
