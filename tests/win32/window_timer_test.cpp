// What the Windows clock does beyond the clock contract: its ticks come as window timer
// messages through the thread's message loop.

#include "message_pump.h"
#include "win32/window_timer.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowTimer, TicksThroughTheMessageLoopWhileEnabled)
{
    int Ticks = 0;
    win32::WindowTimer Clock([&Ticks] { ++Ticks; });
    Clock.SetInterval(16);
    Clock.SetEnabled(true);
    PumpUntil([&Ticks] { return Ticks >= 3; }, 10000);
    EXPECT_GE(Ticks, 3);

    Clock.SetEnabled(false);
    const int WhenStopped = Ticks;
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(Ticks, WhenStopped);
}

TEST(WindowTimer, ATimerStoppedInsideItsTickTicksNoMore)
{
    int Ticks = 0;
    win32::WindowTimer* Self = nullptr;
    win32::WindowTimer Clock([&] {
        ++Ticks;
        Self->SetEnabled(false);
    });
    Self = &Clock;
    Clock.SetEnabled(true);
    PumpUntil([&Ticks] { return Ticks >= 1; }, 10000);
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(Ticks, 1);
}

} // namespace
