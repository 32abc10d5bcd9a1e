#pragma once

#include "program/platform_clock.h"

#include <QTimer>
#include <cstdint>

namespace window {

// The duel's clock on a QTimer.
class TimerClock : public program::PlatformClock {
public:
    TimerClock();

    // Connect to its timeout to be ticked.
    QTimer& Timer() { return timer_; }
    const QTimer& Timer() const { return timer_; }
    bool TimerRuns() const { return timer_.isActive(); }

protected:
    bool StartTimer(std::int32_t Period) override;

private:
    void StopTimer() override { timer_.stop(); }

    QTimer timer_;
};

} // namespace window
