#pragma once

#include "duel/duel.h"
#include "invariants.h"
#include "recording_field.h"

#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

namespace fuzz {

// The input is a script of steps, read with FuzzedDataProvider (which takes integers from the
// end of the input, most significant byte first). Bytes, not the tests' written games
// (headless/game_script.h): so every input the fuzzer makes is a script, and any rider
// placement and key code can be reached. Each step is one byte `Step` (taken modulo 6),
// then its arguments:
//   Space         -
//   GameKey       1 byte: index into the eleven game keys, modulo 11
//   AnyKey        2 bytes: a 16-bit key code
//   Ticks         2 bytes: 1 + (value modulo 512) ticks, run while the clock is on
//   PlaceRider    1 byte (bit 0: 0 red, 1 green), then X, Y, AheadX, AheadY, Heading as
//                 4 bytes each, the value stored plus 2^31
//   RefuseNextTimer -
enum class Step : std::uint8_t {
    Space,
    GameKey,
    AnyKey,
    Ticks,
    PlaceRider,
    RefuseNextTimer,
    kMaxValue = RefuseNextTimer,
};

inline constexpr std::uint16_t MaxTicksInARow = 512;

// Plays scripts on a duel over the memory field and a manual clock, checking the rules after
// every step and every tick. Made once and reused: each script starts from the state of a
// program just started, without paying for a new field.
class ScriptPlayer {
public:
    ScriptPlayer() : game_(field_, clock_) {}

    void Play(FuzzedDataProvider& Input);

private:
    void Reset();
    void Press(std::uint16_t Key);
    void RunTicks(std::uint16_t Count);
    void Place(FuzzedDataProvider& Input);
    // Whether the key makes the clock start a period: switched on, or re-armed.
    bool StartsClock(std::uint16_t Key) const;

    RecordingField field_;
    headless::ManualClock clock_;
    duel::Duel game_;
    ScriptFacts facts_;
    // RefuseNextTimer was called and no start has used it up yet.
    bool failPending_ = false;
};

} // namespace fuzz
