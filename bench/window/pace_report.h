#pragma once

#include "pace_phases.h"

namespace bench {

// One line a row: the idle rows, then the running ones in the order they were measured.
void PrintRows(const PaceRows& Rows);

// The goals: the window's pace within half a millisecond of the target, no more CPU than the
// bare widget at the same pace (when it ran too) and at most 5 ms a second, and an idle title
// screen that no timer wakes.
void PrintGoals(const PaceRows& Rows, const PaceSubject& Window, const PaceSubject* Bare);

// The pads' goals: the idle title screen with the pad reader woken a few times a second at
// most, and the games with two pads no dearer than 1.05 times the window's without.
void PrintPadGoals(const PaceRows& Rows, const PaceSubject& Window, const PaceSubject& Pads);

} // namespace bench
