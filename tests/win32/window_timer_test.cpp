// What the Windows clock does beyond the clock contract: its ticks come as window timer
// messages through the thread's message loop, and a refusal carries the system's words.

#include "win32/system_message.h"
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

TEST(WindowTimer, ATimerWindowsRefusesCarriesWindowsOwnWords)
{
    win32::WindowTimer Clock([] {});
    // Without the window its messages would go to, Windows refuses the timer for real.
    const HWND TimerWindow = FindWindowExW(HWND_MESSAGE, nullptr, L"ZorveniTimer", nullptr);
    ASSERT_NE(TimerWindow, nullptr);
    DestroyWindow(TimerWindow);
    try {
        Clock.SetEnabled(true);
        FAIL() << "the refused timer did not throw";
    } catch (const duel::ClockError& Error) {
        // Windows says the window handle is wrong, Wine that a handle is.
        const std::string Said = Error.what();
        EXPECT_TRUE(Said == win32::SystemMessage(ERROR_INVALID_WINDOW_HANDLE) ||
                    Said == win32::SystemMessage(ERROR_INVALID_HANDLE))
            << Said;
        EXPECT_EQ(Said.rfind("Error ", 0), std::string::npos) << "no words from the system";
    }
    EXPECT_FALSE(Clock.Enabled());
    EXPECT_FALSE(Clock.TimerRuns());
}

} // namespace
