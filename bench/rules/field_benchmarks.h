#pragma once

#include "bench/shared/allocation_counter.h"
#include "duel/duel.h"
#include "headless/manual_clock.h"
#include "headless/memory_field.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace bench {

// Counts the allocations made while it lives and publishes them as "allocs/op", averaged over
// the benchmark's iterations. Create it just before the timed loop.
class AllocationsPerOp {
public:
    explicit AllocationsPerOp(benchmark::State& State) : state_(State), before_(AllocationCount())
    {
    }
    ~AllocationsPerOp()
    {
        state_.counters["allocs/op"] = benchmark::Counter(
            static_cast<double>(AllocationCount() - before_), benchmark::Counter::kAvgIterations);
    }
    AllocationsPerOp(const AllocationsPerOp&) = delete;
    AllocationsPerOp& operator=(const AllocationsPerOp&) = delete;

private:
    benchmark::State& state_;
    std::uint64_t before_;
};

// A game that runs for ever on a real field, so that every tick paints two field pixels and
// reads two, as in play. Red runs right along the upper half and green left along the lower
// half; after each lap of the 291-column ring both move on to a fresh row, so neither probe ever
// meets a trail, and once every row is used the field is blanked outside the timed region.
class EndlessGame {
public:
    // Ticks in one lap: the head comes back to column 0 after visiting 0 to 290.
    static constexpr std::int32_t LapTicks = duel::WrapColumn + 1;
    static constexpr std::int32_t Rows = duel::FieldSize / 2;

    EndlessGame(duel::FieldCanvas& Field, duel::Duel& Game) : field_(Field), game_(Game)
    {
        game_.StartGame();
        Blank();
    }

    // Runs ticks in whole laps for as long as the benchmark wants them.
    void Run(benchmark::State& State)
    {
        while (State.KeepRunningBatch(LapTicks)) {
            for (std::int32_t Tick = 0; Tick < LapTicks; ++Tick) {
                game_.Tick();
            }
            if (++row_ == Rows) {
                State.PauseTiming();
                Blank();
                State.ResumeTiming();
            } else {
                PlaceRiders();
            }
        }
    }

private:
    void Blank()
    {
        // Also clears the two start pixels, which lie on rows the riders use.
        field_.NewBlankField();
        row_ = 0;
        PlaceRiders();
    }

    void PlaceRiders()
    {
        game_.RedRider = duel::TRider{0, row_, duel::hdRight, 1, row_};
        game_.GreenRider = duel::TRider{0, Rows + row_, duel::hdLeft, -1, Rows + row_};
    }

    duel::FieldCanvas& field_;
    duel::Duel& game_;
    std::int32_t row_ = 0;
};

// The benchmarks every field gets, so that the memory field and the window's image field are
// measured the same way.

// Ticks of a game that never ends.
template <class Field> void TicksOfEndlessGame(benchmark::State& State)
{
    Field Canvas;
    headless::ManualClock Clock;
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
    headless::ManualClock Clock;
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
