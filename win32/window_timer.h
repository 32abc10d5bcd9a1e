#pragma once

#include "program/platform_clock.h"
#include "win32/windows_api.h"

#include <cstdint>
#include <functional>

namespace win32 {

// The duel's clock on the window timer of Windows (SetTimer, KillTimer), whose messages go to a
// hidden message-only window of the clock's own. The timer is asked for the Interval as it
// stands: Windows' own shortest period applies, no floor of ours. A timer Windows refuses
// throws duel::ClockError with Windows' own message.
class WindowTimer : public program::PlatformClock {
public:
    using TickHandler = std::function<void()>;

    // Throws std::runtime_error when Windows gives no window for the timer's messages.
    explicit WindowTimer(TickHandler OnTimer);
    ~WindowTimer() override;
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;

    bool TimerRuns() const { return armed_; }

protected:
    bool StartTimer(std::int32_t Period) override;

private:
    static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    void StopTimer() override;
    std::int32_t PeriodAskedFor(std::uint32_t Milliseconds) const override;

    HWND window_ = nullptr;
    TickHandler onTimer_;
    bool armed_ = false;
};

} // namespace win32
