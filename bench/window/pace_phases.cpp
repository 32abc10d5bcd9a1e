#include "pace_phases.h"

#include "bench/shared/allocation_counter.h"

#include <QApplication>
#include <QEvent>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace bench {

namespace {

constexpr int SettleMs = 1000;
constexpr std::uint32_t WindowIntervals[] = {1, 32, 128};

// CPU time of the whole process (every thread, user and system) in microseconds.
std::int64_t ProcessCpuMicroseconds()
{
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return (static_cast<std::int64_t>(Usage.ru_utime.tv_sec) +
            static_cast<std::int64_t>(Usage.ru_stime.tv_sec)) *
               1'000'000 +
           static_cast<std::int64_t>(Usage.ru_utime.tv_usec) +
           static_cast<std::int64_t>(Usage.ru_stime.tv_usec);
}

// How often the calling thread went to sleep and was woken again (its voluntary context
// switches): an idle event loop that nothing wakes keeps this still.
std::int64_t ThreadWakeUps()
{
    std::ifstream Status("/proc/thread-self/status");
    std::string Line;
    const std::string Key = "voluntary_ctxt_switches:";
    while (std::getline(Status, Line)) {
        if (Line.rfind(Key, 0) == 0) {
            return std::stoll(Line.substr(Key.size()));
        }
    }
    return -1;
}

// Installed on the application, counts every timer event delivered to any object but the one
// the benchmark itself uses to end a phase: the wake-ups an idle window must not have.
class TimerEventCounter : public QObject {
public:
    explicit TimerEventCounter(const QObject* Ignored) : ignored_(Ignored) {}

    std::int64_t Count() const { return count_; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Timer && Watched != ignored_) {
            ++count_;
        }
        return false;
    }

private:
    const QObject* ignored_;
    std::int64_t count_ = 0;
};

// The process's running counts at one moment.
struct Sample {
    std::int64_t CpuUs;
    std::int64_t WakeUps;
    std::uint64_t Allocations;
    std::chrono::steady_clock::time_point When;

    static Sample Now()
    {
        return {ProcessCpuMicroseconds(), ThreadWakeUps(), AllocationCount(),
                std::chrono::steady_clock::now()};
    }
};

// What a phase adds up: several slices of the same setting, interleaved with the other
// subjects' slices so that a change in the machine's other load hits all of them alike.
struct Totals {
    std::int64_t CpuUs = 0;
    std::int64_t WakeUps = 0;
    std::uint64_t Allocations = 0;
    double Seconds = 0;

    void Add(const Sample& From, const Sample& To)
    {
        CpuUs += To.CpuUs - From.CpuUs;
        WakeUps += To.WakeUps - From.WakeUps;
        Allocations += To.Allocations - From.Allocations;
        Seconds += std::chrono::duration<double>(To.When - From.When).count();
    }
    double CpuMsPerSecond() const { return static_cast<double>(CpuUs) / 1000.0 / Seconds; }
    double WakeUpsPerSecond() const { return static_cast<double>(WakeUps) / Seconds; }
    double AllocationsPer(std::int64_t Ticks) const
    {
        return Ticks > 0 ? static_cast<double>(Allocations) / static_cast<double>(Ticks) : 0;
    }
};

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

} // namespace bench
