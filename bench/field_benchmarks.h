#pragma once

#include "allocation_counter.h"
#include "duel/duel.h"
#include "headless/manual_clock.h"
#include "headless/memory_field.h"
#include "endless_game.h"

#include <benchmark/benchmark.h>

namespace bench {

// The benchmarks every field gets, so that the memory field and the window's image field are
// measured the same way.

// Ticks of a game that never ends.
template <class Field> void TicksOfEndlessGame(benchmark::State& State)
{
    Field Canvas;
    duel::ManualClock Clock;
    duel::Duel Game(Canvas, Clock);
    EndlessGame Endless(Canvas, Game);

    {
        AllocationsPerOp Allocations(State);
        Endless.Run(State);
    }
    if (!Clock.Enabled()) {
        State.SkipWithError("the game ended; the ticks measured were not all of a running game");
    }
}

// Space, then the 116 ticks after which the riders meet head-on and both result texts and the
// prompt are written.
template <class Field> void HeadOnGames(benchmark::State& State)
{
    constexpr int HeadOnTicks = 116;
    Field Canvas;
    duel::ManualClock Clock;
    duel::Duel Game(Canvas, Clock);
    const auto Play = [&Game] {
        Game.KeyDown(duel::VK_SPACE);
        for (int Tick = 0; Tick < HeadOnTicks; ++Tick) {
            Game.Tick();
        }
    };
    // Two games first: fields keep what their texts need (buffers, a font) for the games after.
    // The memory field reuses its text buffers last one first, so only the third game finds
    // every buffer grown to the text it is given.
    Play();
    Play();

    AllocationsPerOp Allocations(State);
    for (auto _ : State) {
        Play();
        if (Clock.Enabled()) {
            State.SkipWithError("the head-on game did not end on its 116th tick");
            break;
        }
    }
}

} // namespace bench
