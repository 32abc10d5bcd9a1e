#pragma once

#include "tick_log.h"

#include <QTimer>
#include <cstdint>
#include <string_view>

namespace winbench {

// One thing that ticks: set to the pace the window runs at for an Interval, it is run and
// paused by turns and logs its ticks. Each kind is a type of its own, named by its Key, which
// is also the word that picks it on the command line.
class PaceSubject {
public:
    explicit PaceSubject(std::string_view Name) : name_(Name) {}
    virtual ~PaceSubject() = default;
    PaceSubject(const PaceSubject&) = delete;
    PaceSubject& operator=(const PaceSubject&) = delete;

    std::string_view Name() const { return name_; }
    virtual const QTimer& Timer() const = 0;
    // Sets the pace for the coming slices; the subject is paused afterwards.
    virtual void Prepare(std::uint32_t Interval) = 0;
    // What it was set to, in its own terms: the window's Interval, a bare timer's period.
    virtual std::uint32_t Setting() const = 0;
    virtual void Resume() = 0;
    virtual void Pause() = 0;

    TickLog Log;
    std::int64_t Restarts = 0;

private:
    std::string_view name_;
};

} // namespace winbench
