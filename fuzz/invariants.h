#pragma once

#include "duel/duel.h"
#include "headless/manual_clock.h"
#include "headless/memory_field.h"
#include "recording_field.h"

#include <array>

namespace fuzz {

// Stops the run with a message when a rule of the game no longer holds.
[[noreturn]] void Broken(const char* What);
inline void Require(bool Holds, const char* What)
{
    if (!Holds) {
        Broken(What);
    }
}

// What the script knows of the game beyond the game's own state.
struct ScriptFacts {
    // A game has been started at least once: the title screen is gone.
    bool Started = false;
    // The script placed that rider (red, green) with a heading outside 1 to 4 since the last
    // start, so its heading may be anything.
    std::array<bool, 2> OddHeading{};
    // A speed key's timer was refused since the last start: the game stopped where it stood.
    bool Refused = false;
};

// The rules that hold after every step: the interval, the texts, the headings and the clock.
void CheckState(const duel::Duel& Game, const RecordingField& Field,
                const headless::ManualClock& Clock, const ScriptFacts& Facts);
// Every pixel the last step painted is white, red, green or the texts' colour, and every text
// it wrote is one of the program's own, its box on the field pixel for pixel its mask. Run
// after every step, this keeps the whole field white, red, green or the texts' colour: the
// duel changes pixels only by painting, writing text and blanking (all white), so each pixel
// is checked right after anything writes it, at a few reads per tick instead of the 84100 of
// a full scan.
void CheckStepPixels(const RecordingField& Field);

} // namespace fuzz
