#pragma once

#include "bench/shared/stats.h"
#include "pace_subjects.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

namespace bench {

// Spins the event loop for a while; the one timer that ends it is not counted as a wake-up.
class LoopRunner {
public:
    LoopRunner()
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

// A subject's title screen left alone.
struct IdleRow {
    const PaceSubject* Subject = nullptr;
    // Its clock was still running: an idle screen must have none.
    bool ClockOn = false;
    double CpuMsPerSecond = 0;
    std::int64_t TimerEvents = 0;
    double WakeUpsPerSecond = 0;
};

// A subject ticking at one setting.
struct RunningRow {
    const PaceSubject* Subject = nullptr;
    std::uint32_t Setting = 0;
    int TargetMs = 0;
    PeriodStats Period;
    double CpuMsPerSecond = 0;
    double WakeUpsPerSecond = 0;
    std::int64_t Restarts = 0;
    // Heap allocations through operator new, in Qt as well as ours, per tick of the phase.
    double AllocationsPerTick = 0;
};

struct PaceRows {
    std::vector<IdleRow> Idle;
    std::vector<RunningRow> Running;
};

// How long a title screen is watched, after it has settled.
inline constexpr int IdleMs = 5000;
// A running phase is cut into this many turns of each subject.
inline constexpr int Slices = 5;

// The subject's title screen, just made and shown, left alone.
IdleRow MeasureIdle(LoopRunner& Run, const PaceSubject& Subject);

// Each of the window's test Intervals in turn, every subject running its share of RunMs in
// slices, one subject at a time.
std::vector<RunningRow> MeasureRunning(LoopRunner& Run, int RunMs,
                                       const std::vector<std::unique_ptr<PaceSubject>>& Subjects);

} // namespace bench
