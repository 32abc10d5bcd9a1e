// The rules on the headless field: the cost of the duel's own work, with no drawing toolkit.
#include "allocation_counter.h"
#include "duel/duel.h"
#include "endless_game.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>

namespace {

void BM_Tick_MemoryField(benchmark::State& State)
{
    duel::MemoryField Field;
    duel::ManualClock Clock;
    duel::Duel Game(Field, Clock);
    bench::EndlessGame Endless(Field, Game);

    {
        bench::AllocationsPerOp Allocations(State);
        Endless.Run(State);
    }
    if (!Clock.Enabled()) {
        State.SkipWithError("the game ended; the ticks measured were not all of a running game");
    }
}
BENCHMARK(BM_Tick_MemoryField);

// Every key turns its rider: the cycle left, up, right, down never asks for a reversal.
void BM_KeyDown_Steering(benchmark::State& State)
{
    constexpr std::array<std::uint16_t, 8> Keys{duel::VK_LEFT, duel::VK_A,     duel::VK_UP,
                                                duel::VK_W,    duel::VK_RIGHT, duel::VK_D,
                                                duel::VK_DOWN, duel::VK_S};
    duel::MemoryField Field;
    duel::ManualClock Clock;
    duel::Duel Game(Field, Clock);
    Game.StartGame();

    std::size_t Next = 0;
    {
        bench::AllocationsPerOp Allocations(State);
        for (auto _ : State) {
            Game.KeyDown(Keys[Next]);
            Next = (Next + 1) % Keys.size();
        }
    }
}
BENCHMARK(BM_KeyDown_Steering);

// Faster and slower in turn: every press changes the interval and re-arms the clock.
void BM_KeyDown_Speed(benchmark::State& State)
{
    constexpr std::array<std::uint16_t, 2> Keys{duel::VK_SUBTRACT, duel::VK_ADD};
    duel::MemoryField Field;
    duel::ManualClock Clock;
    duel::Duel Game(Field, Clock);
    Game.StartGame();
    const std::uint32_t StartsBefore = Clock.Starts();

    std::size_t Next = 0;
    {
        bench::AllocationsPerOp Allocations(State);
        for (auto _ : State) {
            Game.KeyDown(Keys[Next]);
            Next ^= 1U;
        }
    }
    if (Clock.Starts() - StartsBefore != State.iterations()) {
        State.SkipWithError("a speed key left the interval as it was");
    }
}
BENCHMARK(BM_KeyDown_Speed);

// Space during a running game: a blank field and the riders back at the start.
void BM_StartGame(benchmark::State& State)
{
    duel::MemoryField Field;
    duel::ManualClock Clock;
    duel::Duel Game(Field, Clock);
    Game.StartGame();

    bench::AllocationsPerOp Allocations(State);
    for (auto _ : State) {
        Game.StartGame();
    }
}
BENCHMARK(BM_StartGame);

// Space, then the 116 ticks after which the riders meet head-on and both result texts are
// painted.
void BM_HeadOnGame_MemoryField(benchmark::State& State)
{
    constexpr int HeadOnTicks = 116;
    duel::MemoryField Field;
    duel::ManualClock Clock;
    duel::Duel Game(Field, Clock);
    // Two games first: the field reuses the buffers of old texts, last one first, so only by
    // the third game has every buffer grown to the longest text it is given.
    for (int Warm = 0; Warm < 2; ++Warm) {
        Game.KeyDown(duel::VK_SPACE);
        for (int Tick = 0; Tick < HeadOnTicks; ++Tick) {
            Game.Tick();
        }
    }

    bench::AllocationsPerOp Allocations(State);
    for (auto _ : State) {
        Game.KeyDown(duel::VK_SPACE);
        for (int Tick = 0; Tick < HeadOnTicks; ++Tick) {
            Game.Tick();
        }
        if (Clock.Enabled()) {
            State.SkipWithError("the head-on game did not end on its 116th tick");
            break;
        }
    }
}
BENCHMARK(BM_HeadOnGame_MemoryField);

} // namespace

BENCHMARK_MAIN();
