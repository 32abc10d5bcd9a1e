#pragma once

#include "pace_phases.h"

namespace bench {

// One line a row: the idle rows, then the running ones in the order they were measured.
void PrintRows(const PaceRows& Rows);

// The goals: the window's pace within half a millisecond of the target, no more CPU than the
// bare widget at the same pace (when it ran too) and at most 5 ms a second, and an idle title
// screen with its clock off.
void PrintGoals(const PaceRows& Rows, const PaceSubject& Window, const PaceSubject* Bare);

// The pads' goals (each where its subjects ran): the idle title screen that only the pad
// reader wakes, a few times a second at most, and no timer at all where SDL is absent; games
// with SDL and no pad no dearer than 1.05 times the window's where SDL is absent, and with two
// pads no dearer than 1.05 times the window's with none.
void PrintPadGoals(const PaceRows& Rows, const PaceSubject& Window, const PaceSubject* NoSdl,
                   const PaceSubject* Pads);

} // namespace bench
