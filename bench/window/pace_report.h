#pragma once

#include "pace_phases.h"

namespace bench {

// One line a row: the idle rows, then the running ones in the order they were measured.
void PrintRows(const PaceRows& Rows);

// The goals: the window's pace within half a millisecond of the target, no more CPU than the
// bare widget at the same pace (when it ran too) and at most 5 ms a second, and an idle title
// screen that no timer wakes.
void PrintGoals(const PaceRows& Rows, const PaceSubject& Window, const PaceSubject* Bare);

} // namespace bench
