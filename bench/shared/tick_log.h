#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace bench {

// Gaps between consecutive ticks of one run; a restart or a new interval starts a new run so
// the period of a fresh arming is not counted as a late tick. Ticks after the reserved gaps
// are counted but their gaps dropped, so that logging never allocates while a phase runs.
class TickLog {
public:
    using Clock = std::chrono::steady_clock;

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

} // namespace bench
