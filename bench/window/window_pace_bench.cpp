// Pace and CPU of the real window under a real display, against a bare widget that paints two
// pixels a tick. Prints one row per phase: the achieved tick period (median and 99th
// percentile, gaps inside one game only), the process's CPU milliseconds per second, the main
// thread's wake-ups per second, the heap allocations per tick, and the timer events seen while
// the title screen idles.
//
// Subjects: "timer", the bare widget's timer alone with nothing painted (the floor); "bare", the
// bare widget; "window", the real window.
// Usage: window_pace_bench [seconds per running phase, default 10] [timer|bare|window]
// (one subject alone, for profiling it; all three by default).

#include "allocation_counter.h"
#include "bare_ticker.h"
#include "period_stats.h"
#include "process_meter.h"
#include "timer_event_counter.h"
#include "program/form_settings.h"
#include "window/unit1.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int SettleMs = 1000;
constexpr int IdleMs = 5000;

// Gaps between consecutive ticks of one run; a restart or a new interval starts a new run so
// the period of a fresh arming is not counted as a late tick.
class TickLog {
public:
    TickLog() { gaps_.reserve(1 << 16); }

    void Tick()
    {
        const Clock::time_point Now = Clock::now();
        if (haveLast_ && gaps_.size() < gaps_.capacity()) {
            gaps_.push_back(std::chrono::duration<double, std::milli>(Now - last_).count());
        }
        last_ = Now;
        haveLast_ = true;
        ++ticks_;
    }
    void Break() { haveLast_ = false; }
    void Clear()
    {
        gaps_.clear();
        haveLast_ = false;
        ticks_ = 0;
    }
    const std::vector<double>& Gaps() const { return gaps_; }
    std::int64_t Ticks() const { return ticks_; }

private:
    std::vector<double> gaps_;
    Clock::time_point last_{};
    bool haveLast_ = false;
    std::int64_t ticks_ = 0;
};

struct Row {
    std::string Subject;
    std::string Setting;
    int TargetMs = 0;
    winbench::PeriodStats Period;
    double CpuMsPerSecond = 0;
    std::int64_t TimerEvents = -1;
    double WakeUpsPerSecond = 0;
    std::int64_t Restarts = 0;
    // Heap allocations through operator new, in Qt as well as ours, per tick of the phase.
    double AllocationsPerTick = 0;
};

// Spins the event loop for a while; the one timer that ends it is not counted as a wake-up.
class Runner {
public:
    Runner()
    {
        stop_.setSingleShot(true);
        stop_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&stop_, &QTimer::timeout, &loop_, &QEventLoop::quit);
    }
    const QObject* StopTimer() const { return &stop_; }
    void RunFor(int Ms)
    {
        stop_.start(Ms);
        loop_.exec();
    }

private:
    QEventLoop loop_;
    QTimer stop_;
};

struct Sample {
    std::int64_t CpuUs;
    std::int64_t WakeUps;
    std::uint64_t Allocations;
    Clock::time_point When;

    static Sample Now()
    {
        return {winbench::ProcessCpuMicroseconds(), winbench::ThreadWakeUps(),
                bench::AllocationCount(), Clock::now()};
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
};

void Finish(Row& R, const Totals& T, std::int64_t Ticks)
{
    if (Ticks > 0) {
        R.AllocationsPerTick = static_cast<double>(T.Allocations) / static_cast<double>(Ticks);
    }
    R.CpuMsPerSecond = static_cast<double>(T.CpuUs) / 1000.0 / T.Seconds;
    R.WakeUpsPerSecond = static_cast<double>(T.WakeUps) / T.Seconds;
}

// One thing that ticks: it can be set to a pace, run and paused, and logs its ticks.
class Subject {
public:
    virtual ~Subject() = default;
    virtual std::string Name() const = 0;
    virtual QTimer& Timer() = 0;
    // Sets the pace for the coming slices; the subject is paused afterwards.
    virtual void Prepare(std::uint32_t Setting) = 0;
    virtual void Resume() = 0;
    virtual void Pause() = 0;

    TickLog Log;
    std::int64_t Restarts = 0;
};

class BareSubject final : public Subject {
public:
    explicit BareSubject(bool Paint) : widget_(Paint), paint_(Paint)
    {
        widget_.move(program::StoredLeft, program::StoredTop);
        widget_.show();
        QObject::connect(&widget_.Timer(), &QTimer::timeout, &widget_, [this] { Log.Tick(); });
    }
    std::string Name() const override { return paint_ ? "bare" : "timer"; }
    QTimer& Timer() override { return widget_.Timer(); }
    void Prepare(std::uint32_t Setting) override
    {
        widget_.Timer().setInterval(static_cast<int>(Setting));
    }
    void Resume() override { widget_.Timer().start(); }
    void Pause() override
    {
        widget_.Timer().stop();
        Log.Break();
    }

private:
    winbench::BareTicker widget_;
    bool paint_;
};

// The real window, driven through its own key handler; a pause switches its clock off the
// way the end of a game does, and a resume on again, so the game goes on where it was.
class WindowSubject final : public Subject {
public:
    WindowSubject()
        : space_(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, 65, 0x20, 0, QStringLiteral(" ")),
          minus_(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier, 82, 0xffad, 0,
                 QStringLiteral("-"))
    {
        form_.show();
        // Connected after the window's own handler, so it sees the tick's outcome.
        QObject::connect(&Timer(), &QTimer::timeout, &form_, [this] { AfterTick(); });
    }
    std::string Name() const override { return "window"; }
    QTimer& Timer() override { return form_.Timer1.Timer(); }
    // Keypad minus doubles the interval, but only while a game runs.
    void Prepare(std::uint32_t Interval) override
    {
        while (form_.Timer1.Interval() < Interval) {
            if (!form_.Timer1.Enabled()) {
                PressSpace();
            }
            form_.FormKeyDown(&minus_);
        }
        Pause();
    }
    void Resume() override
    {
        if (started_) {
            form_.Timer1.SetEnabled(true);
        } else {
            PressSpace();
        }
    }
    void Pause() override
    {
        form_.Timer1.SetEnabled(false);
        Log.Break();
    }

private:
    void PressSpace()
    {
        Log.Break();
        started_ = true;
        form_.FormKeyDown(&space_);
    }
    void AfterTick()
    {
        Log.Tick();
        if (!form_.Timer1.Enabled()) {
            ++Restarts;
            PressSpace();
        }
    }

    TForm1 form_;
    QKeyEvent space_;
    QKeyEvent minus_;
    bool started_ = false;
};

Row MeasureIdle(Runner& Run, Subject& S)
{
    Run.RunFor(SettleMs);
    winbench::TimerEventCounter Counter(Run.StopTimer());
    qApp->installEventFilter(&Counter);
    Row R{S.Name(), "idle", 0, {}, 0, 0, 0, 0, 0};
    const Sample From = Sample::Now();
    Run.RunFor(IdleMs);
    const Sample To = Sample::Now();
    qApp->removeEventFilter(&Counter);
    Totals T;
    T.Add(From, To);
    Finish(R, T, 0);
    R.TimerEvents = Counter.Count();
    if (S.Timer().isActive()) {
        R.Setting = "idle (clock on!)";
    }
    return R;
}

// Each subject runs its share of a setting in Slices turns, one subject at a time.
void MeasureRunning(Runner& Run, int RunMs, const std::vector<Subject*>& Subjects,
                    std::vector<Row>& Rows)
{
    constexpr int Slices = 5;
    constexpr std::uint32_t WindowIntervals[] = {1, 32, 128};
    for (const std::uint32_t Interval : WindowIntervals) {
        std::vector<Totals> Sum(Subjects.size());
        for (Subject* S : Subjects) {
            S->Prepare(S->Name() == "window"
                           ? Interval
                           : static_cast<std::uint32_t>(TimerClock::PeriodFor(Interval)));
            S->Log.Clear();
            S->Restarts = 0;
        }
        for (int Slice = 0; Slice < Slices; ++Slice) {
            for (std::size_t K = 0; K < Subjects.size(); ++K) {
                Subject& S = *Subjects[K];
                S.Resume();
                const Sample From = Sample::Now();
                Run.RunFor(RunMs / Slices);
                const Sample To = Sample::Now();
                S.Pause();
                Sum[K].Add(From, To);
            }
        }
        for (std::size_t K = 0; K < Subjects.size(); ++K) {
            Subject& S = *Subjects[K];
            const bool IsWindow = S.Name() == "window";
            Row R{S.Name(),
                  std::to_string(IsWindow ? Interval
                                          : static_cast<std::uint32_t>(S.Timer().interval())),
                  S.Timer().interval(),
                  winbench::Summarize(S.Log.Gaps()),
                  0,
                  -1,
                  0,
                  S.Restarts,
                  0};
            Finish(R, Sum[K], S.Log.Ticks());
            Rows.push_back(R);
        }
    }
}

void Print(const std::vector<Row>& Rows)
{
    std::printf("%-7s %-7s %6s %5s %8s %8s %8s %6s %9s %8s %8s\n", "subject", "setting", "target",
                "gaps", "median", "p99", "cpu ms/s", "timers", "wakeups/s", "restarts", "new/tick");
    for (const Row& R : Rows) {
        if (R.Setting.rfind("idle", 0) == 0) {
            std::printf("%-7s %-7s %6s %5s %8s %8s %8.2f %6lld %9.1f %8s %8s\n", R.Subject.c_str(),
                        R.Setting.c_str(), "-", "-", "-", "-", R.CpuMsPerSecond,
                        static_cast<long long>(R.TimerEvents), R.WakeUpsPerSecond, "-", "-");
        } else {
            std::printf("%-7s %-7s %6d %5zu %8.3f %8.3f %8.2f %6s %9.1f %8lld %8.2f\n",
                        R.Subject.c_str(), R.Setting.c_str(), R.TargetMs, R.Period.Count,
                        R.Period.MedianMs, R.Period.P99Ms, R.CpuMsPerSecond, "-",
                        R.WakeUpsPerSecond, static_cast<long long>(R.Restarts),
                        R.AllocationsPerTick);
        }
    }
    std::fflush(stdout);
}

// The goals: the pace within half a millisecond of the target, no more CPU than the bare
// widget at the same pace and at most 5 ms a second, and an idle title screen that no timer
// wakes.
void PrintGoals(const std::vector<Row>& Rows)
{
    const Row* BareAt[3] = {};
    for (const Row& R : Rows) {
        if (R.Subject == "bare" && R.TargetMs > 0) {
            BareAt[R.TargetMs == 16 ? 0 : R.TargetMs == 32 ? 1 : 2] = &R;
        }
    }
    for (const Row& R : Rows) {
        if (R.Subject != "window") {
            continue;
        }
        if (R.TargetMs == 0) {
            std::printf("goal window idle: %s (timer events %lld%s)\n",
                        R.TimerEvents == 0 && R.Setting == "idle" ? "met" : "MISSED",
                        static_cast<long long>(R.TimerEvents),
                        R.Setting == "idle" ? "" : ", clock running");
            continue;
        }
        const Row* Bare = BareAt[R.TargetMs == 16 ? 0 : R.TargetMs == 32 ? 1 : 2];
        const double Off = R.Period.MedianMs - R.TargetMs;
        const bool PaceMet = Off <= 0.5 && Off >= -0.5;
        const bool BareMet = Bare == nullptr || R.CpuMsPerSecond <= Bare->CpuMsPerSecond;
        const bool CapMet = R.CpuMsPerSecond <= 5.0;
        std::printf("goal window Interval %s: pace %s (%+.3f ms), cpu vs bare %s (%.2f vs %.2f), "
                    "cpu <= 5 ms/s %s\n",
                    R.Setting.c_str(), PaceMet ? "met" : "MISSED", Off, BareMet ? "met" : "MISSED",
                    R.CpuMsPerSecond, Bare != nullptr ? Bare->CpuMsPerSecond : -1.0,
                    CapMet ? "met" : "MISSED");
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const std::string Only = argc > 2 ? argv[2] : "";
    if (Seconds <= 0 || (!Only.empty() && Only != "timer" && Only != "bare" && Only != "window")) {
        std::fprintf(stderr, "usage: %s [seconds per running phase] [timer|bare|window]\n",
                     argv[0]);
        return 2;
    }
    std::printf("platform %s, %d s a running phase in 5 interleaved slices, %d s idle\n",
                qPrintable(QGuiApplication::platformName()), Seconds, IdleMs / 1000);

    Runner Run;
    std::vector<Row> Rows;
    std::vector<std::unique_ptr<Subject>> Owned;
    std::vector<Subject*> Subjects;
    // Each is measured idle on its own screen before the next one is made.
    const auto Add = [&](std::unique_ptr<Subject> S) {
        Rows.push_back(MeasureIdle(Run, *S));
        Subjects.push_back(S.get());
        Owned.push_back(std::move(S));
    };
    if (Only.empty() || Only == "timer") {
        Add(std::make_unique<BareSubject>(false));
    }
    if (Only.empty() || Only == "bare") {
        Add(std::make_unique<BareSubject>(true));
    }
    if (Only.empty() || Only == "window") {
        Add(std::make_unique<WindowSubject>());
    }
    MeasureRunning(Run, Seconds * 1000, Subjects, Rows);
    Print(Rows);
    PrintGoals(Rows);
    return 0;
}
