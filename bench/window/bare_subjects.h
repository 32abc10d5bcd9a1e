#pragma once

#include "bare_ticker.h"
#include "pace_subject.h"

#include <cstdint>
#include <string_view>

namespace winbench {

// The bare widget run at the period the window's timer would have for the same Interval.
class BareSubject : public PaceSubject {
public:
    const QTimer& Timer() const override { return widget_.Timer(); }
    void Prepare(std::uint32_t Interval) override;
    std::uint32_t Setting() const override;
    void Resume() override;
    void Pause() override;

protected:
    BareSubject(std::string_view Name, bool Paint);

private:
    BareTicker widget_;
};

// Its timer alone with nothing painted: the floor that no ticking window can go below.
class TimerSubject final : public BareSubject {
public:
    static constexpr std::string_view Key = "timer";
    TimerSubject() : BareSubject(Key, false) {}
};

// The bare widget painting two pixels a tick: the yardstick for the window.
class BareWidgetSubject final : public BareSubject {
public:
    static constexpr std::string_view Key = "bare";
    BareWidgetSubject() : BareSubject(Key, true) {}
};

} // namespace winbench
