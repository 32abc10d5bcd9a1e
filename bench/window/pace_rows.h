#pragma once

#include "pace_subject.h"
#include "period_stats.h"

#include <cstdint>
#include <vector>

namespace winbench {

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

} // namespace winbench
