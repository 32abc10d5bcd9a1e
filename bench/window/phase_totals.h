#pragma once

#include "allocation_counter.h"
#include "process_meter.h"

#include <chrono>
#include <cstdint>

namespace winbench {

// The process's running counts at one moment.
struct Sample {
    std::int64_t CpuUs;
    std::int64_t WakeUps;
    std::uint64_t Allocations;
    std::chrono::steady_clock::time_point When;

    static Sample Now()
    {
        return {ProcessCpuMicroseconds(), ThreadWakeUps(), bench::AllocationCount(),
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

} // namespace winbench
