// Pace and CPU of the real window under a real display, against a bare widget that paints two
// pixels a tick and that widget's timer alone. One row per subject and phase: the tick period
// (median and 99th percentile, gaps inside one game only), the process's CPU milliseconds per
// second, the main thread's wake-ups per second, the heap allocations per tick, and the timer
// events seen while the title screen idles; then which goals were met.
//
// Subjects: "timer", the bare widget's timer alone (the floor); "bare", the bare widget;
// "window", the real window as the program makes it, SDL started and no pad connected;
// "nosdl", the real window where SDL is absent; "pads", the real window running with two of
// SDL's virtual pads plugged in.
// Usage: window_pace_bench [seconds per running phase, default 10]

#include "bench/shared/allocation_counter.h"
#include "bench/shared/report.h"
#include "bench/shared/stats.h"
#include "bench/shared/tick_log.h"
#include "program/form_settings.h"
#include "window/timer_clock.h"
#include "window/unit1.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <SDL.h>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

namespace {

using bench::Verdict;

constexpr int SettleMs = 1000;
// How long a title screen is watched, after it has settled.
constexpr int IdleMs = 5000;
// A running phase is cut into this many turns of each subject, so that a change in the
// machine's other load hits all of them alike.
constexpr int Slices = 5;
constexpr std::uint32_t Intervals[] = {1, 32, 128};

// One thing that ticks: set to the pace the window has at an Interval, run and paused by
// turns, logging its ticks.
class Subject {
public:
    explicit Subject(const char* Named) : Name(Named) {}
    virtual ~Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    virtual const QTimer& Clock() const = 0;
    // What it was set to, in its own terms: the window's Interval, a bare timer's period.
    virtual std::uint32_t Setting() const = 0;
    // Paused afterwards.
    virtual void Prepare(std::uint32_t Interval) = 0;
    virtual void Resume() = 0;
    virtual void Pause() = 0;

    const char* const Name;
    bench::TickLog Log;
};

// The yardstick: a widget whose precise timer paints two pixels a tick into a 290 by 290 image
// and asks for just those two to be repainted. Without Paint it only wakes up.
class BareSubject final : public QWidget, public Subject {
public:
    BareSubject(const char* Named, bool Paint)
        : Subject(Named), image_(Side, Side, QImage::Format_RGB32), paint_(Paint)
    {
        image_.fill(Qt::white);
        setWindowTitle(QString::fromLatin1(Named));
        move(program::StoredLeft, program::StoredTop);
        resize(Side + 2 * Offset, Side + 2 * Offset);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        show();
    }

    const QTimer& Clock() const override { return timer_; }
    std::uint32_t Setting() const override { return static_cast<std::uint32_t>(timer_.interval()); }
    void Prepare(std::uint32_t Interval) override
    {
        timer_.setInterval(window::TimerClock::PeriodFor(Interval));
    }
    void Resume() override { timer_.start(); }
    void Pause() override
    {
        timer_.stop();
        Log.Break();
    }

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        QPainter Painter(this);
        for (const QRect& Rect : Event->region()) {
            const QRect Dirty = Rect.intersected(QRect(Offset, Offset, Side, Side));
            Painter.drawImage(Dirty, image_, Dirty.translated(-Offset, -Offset));
        }
    }

private:
    static constexpr int Side = 290;
    static constexpr int Offset = 8;

    void Tick()
    {
        Log.Tick();
        if (!paint_) {
            return;
        }
        // One pixel running down and one running up, like the two riders.
        const int Down = row_;
        const int Up = Side - 1 - row_;
        row_ = (row_ + 1) % Side;
        image_.setPixel(Side / 2, Down, qRgb(255, 0, 0));
        image_.setPixel(Side / 2, Up, qRgb(0, 128, 0));
        update(QRect(Offset + Side / 2, Offset + Down, 1, 1));
        update(QRect(Offset + Side / 2, Offset + Up, 1, 1));
    }

    QImage image_;
    QTimer timer_;
    int row_ = 0;
    bool paint_;
};

// The real window as the program makes it, pad reader and all, driven through its own key
// handler. Its title screen idles with no pad, the reader starting SDL there; its games run
// with no pad connected, the reader looking for one on its own timer, unless two are plugged
// in. Without Sdl, the reader is stopped before its first read, as it stops for good where
// SDL does not load: the window on a machine without SDL. A pause switches its clock off the
// way the end of a game does (and the reader's timer, so that it wakes no other subject's
// slice), a resume on again, so the game goes on where it was; a game that ends is started
// again.
class WindowSubject final : public Subject {
public:
    WindowSubject(const char* Named, bool Sdl)
        : Subject(Named),
          space_(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, 65, 0x20, 0, QStringLiteral(" ")),
          minus_(QEvent::KeyPress, Qt::Key_Minus, Qt::KeypadModifier, 82, 0xffad, 0,
                 QStringLiteral("-")),
          sdl_(Sdl)
    {
        if (!sdl_) {
            form_.Pads.Timer().stop();
        }
        form_.show();
        // Connected after the window's own handler, so it sees the tick's outcome.
        QObject::connect(&form_.Timer1.Timer(), &QTimer::timeout, &form_, [this] {
            Log.Tick();
            if (!form_.Timer1.Enabled()) {
                PressSpace();
            }
        });
    }
    ~WindowSubject() override
    {
        for (const SDL_JoystickID Pad : pads_) {
            for (int Index = 0; Index < SDL_NumJoysticks(); ++Index) {
                if (SDL_JoystickGetDeviceInstanceID(Index) == Pad) {
                    SDL_JoystickDetachVirtual(Index);
                }
            }
        }
    }
    WindowSubject(const WindowSubject&) = delete;
    WindowSubject& operator=(const WindowSubject&) = delete;

    // Two of SDL's virtual pads for its reader (one subject in the process with pads: SDL has
    // one event queue); false when SDL would not start or take them, or the seats did not get
    // them.
    bool PlugTwoPads()
    {
        window::PadReader& Reader = form_.Pads;
        Reader.Poll();
        if (!Reader.Reads()) {
            return false;
        }
        for (SDL_JoystickID& Pad : pads_) {
            SDL_VirtualJoystickDesc Desc{};
            Desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
            Desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
            Desc.naxes = SDL_CONTROLLER_AXIS_MAX;
            Desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
            Desc.name = "Zorveni bench pad";
            const int Index = SDL_JoystickAttachVirtualEx(&Desc);
            if (Index < 0) {
                return false;
            }
            Pad = SDL_JoystickGetDeviceInstanceID(Index);
        }
        Reader.Poll();
        return form_.Shared.Seats.AnyConnected();
    }

    const QTimer& Clock() const override { return form_.Timer1.Timer(); }
    std::uint32_t Setting() const override { return form_.Timer1.Interval(); }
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
        if (sdl_) {
            form_.Pads.Poll(); // sets its timer as for a game running
        }
    }
    void Pause() override
    {
        form_.Timer1.SetEnabled(false);
        form_.Pads.Timer().stop();
        Log.Break();
    }

private:
    void PressSpace()
    {
        Log.Break();
        started_ = true;
        form_.FormKeyDown(&space_);
    }

    window::TForm1 form_;
    std::array<SDL_JoystickID, 2> pads_{-1, -1};
    QKeyEvent space_;
    QKeyEvent minus_;
    bool sdl_;
    bool started_ = false;
};

// The process's running counts at one moment: CPU of every thread (user and system), the
// main thread's voluntary context switches (an event loop that nothing wakes keeps them
// still), heap allocations through operator new (Qt's as well as ours).
struct Sample {
    std::int64_t CpuUs;
    std::int64_t WakeUps;
    std::uint64_t Allocations;
    std::chrono::steady_clock::time_point When;

    static Sample Now()
    {
        rusage Process{};
        rusage Thread{};
        getrusage(RUSAGE_SELF, &Process);
        getrusage(RUSAGE_THREAD, &Thread);
        const auto Us = [](const timeval& T) {
            return static_cast<std::int64_t>(T.tv_sec) * 1'000'000 + T.tv_usec;
        };
        return {Us(Process.ru_utime) + Us(Process.ru_stime), Thread.ru_nvcsw,
                bench::AllocationCount(), std::chrono::steady_clock::now()};
    }
};

// What a phase adds up, over one slice or several.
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
};

// Spins the event loop for a while.
class LoopRunner : public QObject {
public:
    LoopRunner()
    {
        stop_.setSingleShot(true);
        stop_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&stop_, &QTimer::timeout, &loop_, &QEventLoop::quit);
    }
    void RunFor(int Ms)
    {
        stop_.start(Ms);
        loop_.exec();
    }
    // Runs it watching every object, and gives the timer events delivered to any but its own
    // stop timer: the wake-ups an idle window must not have. (Only then: a filter on the
    // application is called for every event.)
    std::int64_t CountTimerEventsFor(int Ms)
    {
        timerEvents_ = 0;
        qApp->installEventFilter(this);
        RunFor(Ms);
        qApp->removeEventFilter(this);
        return timerEvents_;
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Timer && Watched != &stop_) {
            ++timerEvents_;
        }
        return false;
    }

private:
    QEventLoop loop_;
    QTimer stop_;
    std::int64_t timerEvents_ = 0;
};

struct IdleRow {
    bool ClockOn = false; // an idle screen must have no clock running
    std::int64_t TimerEvents = 0;
    Totals Sum;
};

// The subject's title screen, just made and shown, left alone.
IdleRow MeasureIdle(LoopRunner& Run, const Subject& Who)
{
    Run.RunFor(SettleMs);
    IdleRow Row;
    const Sample From = Sample::Now();
    Row.TimerEvents = Run.CountTimerEventsFor(IdleMs);
    Row.Sum.Add(From, Sample::Now());
    Row.ClockOn = Who.Clock().isActive();
    return Row;
}

struct RunningRow {
    std::uint32_t Setting = 0;
    int TargetMs = 0;
    bench::PeriodStats Period;
    Totals Sum;
    double AllocationsPerTick = 0;
};

// Every subject at one Interval, each running its share of RunMs in slices, one at a time.
std::vector<RunningRow> MeasureRunning(LoopRunner& Run, int RunMs, std::uint32_t Interval,
                                       const std::vector<Subject*>& All)
{
    std::vector<RunningRow> Rows(All.size());
    for (Subject* Who : All) {
        Who->Prepare(Interval);
        Who->Log.Clear();
    }
    for (int Slice = 0; Slice < Slices; ++Slice) {
        for (std::size_t K = 0; K < All.size(); ++K) {
            All[K]->Resume();
            const Sample From = Sample::Now();
            Run.RunFor(RunMs / Slices);
            Rows[K].Sum.Add(From, Sample::Now());
            All[K]->Pause();
        }
    }
    for (std::size_t K = 0; K < All.size(); ++K) {
        const Subject& Who = *All[K];
        RunningRow& Row = Rows[K];
        Row.Setting = Who.Setting();
        Row.TargetMs = Who.Clock().interval();
        Row.Period = bench::Summarize(Who.Log.Gaps());
        Row.AllocationsPerTick = Who.Log.Ticks() > 0 ? static_cast<double>(Row.Sum.Allocations) /
                                                           static_cast<double>(Who.Log.Ticks())
                                                     : 0;
    }
    return Rows;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    const int Seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    if (argc > 2 || Seconds <= 0) {
        std::fprintf(stderr, "usage: %s [seconds per running phase]\n", argv[0]);
        return 2;
    }
    std::printf("platform %s, %d s a running phase in %d interleaved slices, %d s idle\n",
                qPrintable(QGuiApplication::platformName()), Seconds, Slices, IdleMs / 1000);

    // Each is made and watched idle on its own screen before the next one is made, then kept
    // quiet until its turn: what it leaves running would wake the next one's idle.
    LoopRunner Run;
    std::vector<IdleRow> Idle;
    const auto Watch = [&Run, &Idle](Subject& Who) {
        Idle.push_back(MeasureIdle(Run, Who));
        Who.Pause();
    };
    BareSubject Timer("timer", false);
    Watch(Timer);
    BareSubject Bare("bare", true);
    Watch(Bare);
    WindowSubject Window("window", true);
    Watch(Window);
    WindowSubject NoSdl("nosdl", false);
    Watch(NoSdl);
    WindowSubject Pads("pads", true);
    Watch(Pads);
    if (!Pads.PlugTwoPads()) {
        std::fprintf(stderr, "SDL's virtual pads could not be plugged in\n");
        return 1;
    }
    const std::vector<Subject*> All{&Timer, &Bare, &Window, &NoSdl, &Pads};
    constexpr std::size_t BareRow = 1;
    constexpr std::size_t WindowRow = 2;
    constexpr std::size_t NoSdlRow = 3;
    constexpr std::size_t PadsRow = 4;

    std::printf("%-7s %-7s %6s %5s %8s %8s %8s %6s %9s %8s\n", "subject", "setting", "target",
                "gaps", "median", "p99", "cpu ms/s", "timers", "wakeups/s", "new/tick");
    for (std::size_t K = 0; K < All.size(); ++K) {
        const IdleRow& R = Idle[K];
        std::printf("%-7s %-7s %6s %5s %8s %8s %8.2f %6lld %9.1f %8s\n", All[K]->Name,
                    R.ClockOn ? "idle (clock on!)" : "idle", "-", "-", "-", "-",
                    R.Sum.CpuMsPerSecond(), static_cast<long long>(R.TimerEvents),
                    R.Sum.WakeUpsPerSecond(), "-");
    }
    std::vector<std::vector<RunningRow>> Running;
    for (const std::uint32_t Interval : Intervals) {
        Running.push_back(MeasureRunning(Run, Seconds * 1000, Interval, All));
        for (std::size_t K = 0; K < All.size(); ++K) {
            const RunningRow& R = Running.back()[K];
            std::printf("%-7s %-7u %6d %5zu %8.3f %8.3f %8.2f %6s %9.1f %8.2f\n", All[K]->Name,
                        static_cast<unsigned>(R.Setting), R.TargetMs, R.Period.Count,
                        R.Period.MedianMs, R.Period.P99Ms, R.Sum.CpuMsPerSecond(), "-",
                        R.Sum.WakeUpsPerSecond(), R.AllocationsPerTick);
        }
        std::fflush(stdout);
    }

    const IdleRow& WindowIdle = Idle[WindowRow];
    std::printf("goal window idle: %s (%s)\n", Verdict(!WindowIdle.ClockOn),
                WindowIdle.ClockOn ? "clock running" : "clock off");
    for (const std::vector<RunningRow>& Rows : Running) {
        const RunningRow& W = Rows[WindowRow];
        const double Cpu = W.Sum.CpuMsPerSecond();
        const double BareCpu = Rows[BareRow].Sum.CpuMsPerSecond();
        const double Off = W.Period.MedianMs - W.TargetMs;
        // Slices shorter than two ticks leave no gap to judge the pace by.
        const char* Pace =
            W.Period.Count == 0 ? "unmeasured, no gaps" : Verdict(Off <= 0.5 && Off >= -0.5);
        std::printf("goal window Interval %u: pace %s (%+.3f ms), cpu vs bare %s (%.2f vs %.2f), "
                    "cpu <= 5 ms/s %s\n",
                    static_cast<unsigned>(W.Setting), Pace, Off, Verdict(Cpu <= BareCpu), Cpu,
                    BareCpu, Verdict(Cpu <= 5.0));
    }
    // The pad reader alone wakes the window's idle title screen, a few times a second at most;
    // where SDL is absent, nothing does.
    const double PadEvents = static_cast<double>(WindowIdle.TimerEvents) * 1000.0 / IdleMs;
    std::printf("goal pads idle: %s (%.1f timer events a second)\n",
                Verdict(PadEvents <= 5.0 && !WindowIdle.ClockOn), PadEvents);
    const IdleRow& NoSdlIdle = Idle[NoSdlRow];
    std::printf("goal idle without SDL: %s (timer events %lld)\n",
                Verdict(NoSdlIdle.TimerEvents == 0 && !NoSdlIdle.ClockOn),
                static_cast<long long>(NoSdlIdle.TimerEvents));
    // Games with SDL and no pad no dearer than 1.05 times those where SDL is absent, and with
    // two pads no dearer than 1.05 times those with none.
    const auto Against = [&Running](const char* Goal, std::size_t Dearer, std::size_t Cheaper) {
        for (const std::vector<RunningRow>& Rows : Running) {
            const double With = Rows[Dearer].Sum.CpuMsPerSecond();
            const double Without = Rows[Cheaper].Sum.CpuMsPerSecond();
            std::printf("goal %s Interval %u: %s (%.2f vs %.2f ms/s, %.3fx)\n", Goal,
                        static_cast<unsigned>(Rows[Dearer].Setting),
                        Verdict(With <= 1.05 * Without), With, Without, With / Without);
        }
    };
    Against("cpu with SDL and no pad vs without SDL", WindowRow, NoSdlRow);
    Against("cpu with two pads vs none", PadsRow, WindowRow);
    return 0;
}
