/*
 * Runs the bare ticker widget as a benchmark subject: Prepare turns a window Interval into a timer
 * period, and Resume and Pause start and stop that timer while its ticks go into Log.
 */
#include "bare_subjects.h"

#include "program/form_settings.h"
#include "window/timer_clock.h"

namespace winbench {

BareSubject::BareSubject(std::string_view Name, bool Paint) : PaceSubject(Name), widget_(Paint)
{
    widget_.move(program::StoredLeft, program::StoredTop);
    widget_.show();
    QObject::connect(&widget_.Timer(), &QTimer::timeout, &widget_, [this] { Log.Tick(); });
}

void BareSubject::Prepare(std::uint32_t Interval)
{
    widget_.Timer().setInterval(TimerClock::PeriodFor(Interval));
}

std::uint32_t BareSubject::Setting() const
{
    return static_cast<std::uint32_t>(widget_.Timer().interval());
}

void BareSubject::Resume()
{
    widget_.Timer().start();
}

void BareSubject::Pause()
{
    widget_.Timer().stop();
    // Logged once the timer is stopped, so no tick follows the break until Resume.
    Log.Break();
}

} // namespace winbench
