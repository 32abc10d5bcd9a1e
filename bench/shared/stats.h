#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// The middle value; the mean of the two middle ones when the count is even. Needs a value.
inline double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const std::size_t N = Values.size();
    return N % 2 == 1 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2;
}

struct PeriodStats {
    std::size_t Count = 0;
    double MedianMs = 0;
    double P99Ms = 0;
};

// Median and 99th percentile (nearest rank) of the gaps between ticks, in milliseconds.
inline PeriodStats Summarize(std::vector<double> GapsMs)
{
    PeriodStats Stats;
    Stats.Count = GapsMs.size();
    if (GapsMs.empty()) {
        return Stats;
    }
    std::sort(GapsMs.begin(), GapsMs.end());
    const std::size_t N = GapsMs.size();
    Stats.MedianMs = Median(GapsMs);
    const std::size_t Rank = (99 * N + 99) / 100; // ceil(0.99 * N), 1-based
    Stats.P99Ms = GapsMs[std::min(N, Rank) - 1];
    return Stats;
}

} // namespace bench
