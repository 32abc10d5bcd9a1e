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
#include "window/unit1.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

void Finish(Row& R, const Sample& From, const Sample& To, std::int64_t Ticks = 0)
{
    if (Ticks > 0) {
        R.AllocationsPerTick =
            static_cast<double>(To.Allocations - From.Allocations) / static_cast<double>(Ticks);
    }
    const double Seconds = std::chrono::duration<double>(To.When - From.When).count();
    R.CpuMsPerSecond = static_cast<double>(To.CpuUs - From.CpuUs) / 1000.0 / Seconds;
    R.WakeUpsPerSecond = static_cast<double>(To.WakeUps - From.WakeUps) / Seconds;
}

Row MeasureIdle(Runner& Run, const std::string& Subject, const QTimer& Ticker)
{
    Run.RunFor(SettleMs);
    winbench::TimerEventCounter Counter(Run.StopTimer());
    qApp->installEventFilter(&Counter);
    Row R{Subject, "idle", 0, {}, 0, 0, 0, 0};
    const Sample From = Sample::Now();
    Run.RunFor(IdleMs);
    const Sample To = Sample::Now();
    qApp->removeEventFilter(&Counter);
    Finish(R, From, To);
    R.TimerEvents = Counter.Count();
    if (Ticker.isActive()) {
        R.Setting = "idle (clock on!)";
    }
    return R;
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

void MeasureBaseline(Runner& Run, int RunMs, std::vector<Row>& Rows, bool Paint)
{
    const std::string Subject = Paint ? "bare" : "timer";
    winbench::BareTicker Bare(Paint);
    Bare.move(283, 116);
    Bare.show();
    Rows.push_back(MeasureIdle(Run, Subject, Bare.Timer()));

    TickLog Log;
    QObject::connect(&Bare.Timer(), &QTimer::timeout, &Bare, [&Log] { Log.Tick(); });
    for (const int Target : {16, 32, 128}) {
        Log.Clear();
        Bare.Timer().setInterval(Target);
        Bare.Timer().start();
        Row R{Subject, std::to_string(Target), Target, {}, 0, -1, 0, 0};
        const Sample From = Sample::Now();
        Run.RunFor(RunMs);
        const Sample To = Sample::Now();
        Bare.Timer().stop();
        Finish(R, From, To, Log.Ticks());
        R.Period = winbench::Summarize(Log.Gaps());
        Rows.push_back(R);
    }
}

// The window under test, driven only through its own key handler.
class WindowDriver {
public:
    WindowDriver()
        : space_(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, 65, 0x20, 0, QStringLiteral(" ")),
          minus_(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier, 82, 0xffad, 0,
                 QStringLiteral("-"))
    {
        form_.show();
        // Connected after the window's own handler, so it sees the tick's outcome.
        QObject::connect(&Timer(), &QTimer::timeout, &form_, [this] { AfterTick(); });
    }

    QTimer& Timer() { return form_.Timer1.Timer(); }
    duel::TickClock& DuelClock() { return form_.Timer1; }
    TickLog& Log() { return log_; }
    std::int64_t Restarts() const { return restarts_; }
    void ClearRestarts() { restarts_ = 0; }

    void PressSpace()
    {
        log_.Break();
        form_.FormKeyDown(&space_);
    }
    // Keypad minus doubles the interval, but only while a game runs.
    void SlowTo(std::uint32_t Interval)
    {
        while (DuelClock().Interval() < Interval) {
            if (!DuelClock().Enabled()) {
                PressSpace();
            }
            log_.Break();
            form_.FormKeyDown(&minus_);
        }
    }

private:
    void AfterTick()
    {
        log_.Tick();
        if (!DuelClock().Enabled()) {
            ++restarts_;
            PressSpace();
        }
    }

    TForm1 form_;
    QKeyEvent space_;
    QKeyEvent minus_;
    TickLog log_;
    std::int64_t restarts_ = 0;
};

void MeasureWindow(Runner& Run, int RunMs, std::vector<Row>& Rows)
{
    WindowDriver Driver;
    Rows.push_back(MeasureIdle(Run, "window", Driver.Timer()));

    for (const std::uint32_t Interval : {1U, 32U, 128U}) {
        Driver.SlowTo(Interval);
        if (!Driver.DuelClock().Enabled()) {
            Driver.PressSpace();
        }
        Driver.Log().Clear();
        Driver.ClearRestarts();
        Row R{"window", std::to_string(Interval), Driver.Timer().interval(), {}, 0, -1, 0, 0};
        const Sample From = Sample::Now();
        Run.RunFor(RunMs);
        const Sample To = Sample::Now();
        Finish(R, From, To, Driver.Log().Ticks());
        R.Period = winbench::Summarize(Driver.Log().Gaps());
        R.Restarts = Driver.Restarts();
        Rows.push_back(R);
    }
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
    std::printf("platform %s, %d s a running phase, %d s idle\n",
                qPrintable(QGuiApplication::platformName()), Seconds, IdleMs / 1000);

    Runner Run;
    std::vector<Row> Rows;
    if (Only.empty() || Only == "timer") {
        MeasureBaseline(Run, Seconds * 1000, Rows, false);
    }
    if (Only.empty() || Only == "bare") {
        MeasureBaseline(Run, Seconds * 1000, Rows, true);
    }
    if (Only.empty() || Only == "window") {
        MeasureWindow(Run, Seconds * 1000, Rows);
    }
    Print(Rows);
    PrintGoals(Rows);
    return 0;
}
