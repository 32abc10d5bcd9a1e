#pragma once

#include <benchmark/benchmark.h>
#include <cstdint>

namespace bench {

// Heap allocations made by this process so far, through any form of operator new.
std::uint64_t AllocationCount();

// Counts the allocations made while it lives and publishes them as "allocs/op", averaged over
// the benchmark's iterations. Create it just before the timed loop.
class AllocationsPerOp {
public:
    explicit AllocationsPerOp(benchmark::State& State) : state_(State), before_(AllocationCount())
    {
    }
    ~AllocationsPerOp()
    {
        state_.counters["allocs/op"] = benchmark::Counter(
            static_cast<double>(AllocationCount() - before_), benchmark::Counter::kAvgIterations);
    }
    AllocationsPerOp(const AllocationsPerOp&) = delete;
    AllocationsPerOp& operator=(const AllocationsPerOp&) = delete;

private:
    benchmark::State& state_;
    std::uint64_t before_;
};

} // namespace bench
