#pragma once

#include "duel/platform_clock.h"
#include "win32/windows_api.h"

#include <cstdint>
#include <functional>

// The duel's clock on the window timer of Windows (SetTimer, KillTimer), whose messages go to a
// hidden message-only window of the clock's own. Enabled and Interval are exactly what the duel
// set; the platform's timer runs at whatever period it can give for that interval. A timer the
// platform refuses throws duel::ClockError with the platform's message.
class WindowTimer final : public duel::PlatformClock {
public:
    using TickHandler = std::function<void()>;

    // Throws std::runtime_error when Windows gives no window for the timer's messages.
    explicit WindowTimer(TickHandler OnTimer);
    ~WindowTimer() override;
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;

    // Whether a window timer is set now.
    bool TimerRuns() const { return armed_; }
    // How many times a timer has been set: each is a full period started afresh.
    std::uint32_t PeriodStarts() const { return starts_; }
    // The next timer asked for is refused the way Windows refuses one when it has run out
    // (ERROR_NO_SYSTEM_RESOURCES); the one after that is set again.
    void RefuseNextTimer() { refuseNext_ = true; }

private:
    static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    void Arm(std::uint32_t Milliseconds) override;
    void Disarm() override;

    HWND window_ = nullptr;
    TickHandler onTimer_;
    bool armed_ = false;
    bool refuseNext_ = false;
    std::uint32_t starts_ = 0;
};
