#pragma once

#include "loop_runner.h"
#include "pace_rows.h"
#include "pace_subject.h"

#include <memory>
#include <vector>

namespace winbench {

// How long a title screen is watched, after it has settled.
inline constexpr int IdleMs = 5000;
// A running phase is cut into this many turns of each subject.
inline constexpr int Slices = 5;

// The subject's title screen, just made and shown, left alone.
IdleRow MeasureIdle(LoopRunner& Run, const PaceSubject& Subject);

// Each of the window's test Intervals in turn, every subject running its share of RunMs in
// slices, one subject at a time.
std::vector<RunningRow> MeasureRunning(LoopRunner& Run, int RunMs,
                                       const std::vector<std::unique_ptr<PaceSubject>>& Subjects);

} // namespace winbench
