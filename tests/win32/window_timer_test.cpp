// What the Windows clock does beyond the clock contract: its ticks come as window timer
// messages through the thread's message loop.

#include "win32/window_timer.h"

#include <gtest/gtest.h>

namespace {

// Runs the thread's message loop until Done() holds or the time is up.
template <class Condition> void PumpUntil(Condition Done, DWORD TimeoutMs)
{
    const ULONGLONG End = GetTickCount64() + TimeoutMs;
    MSG Message{};
    while (!Done() && GetTickCount64() < End) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&Message);
        }
    }
}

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
