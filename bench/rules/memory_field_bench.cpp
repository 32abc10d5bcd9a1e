// The rules on the headless field: the cost of the duel's own work, with no drawing toolkit.
#include "duel/duel.h"
#include "field_benchmarks.h"
#include "headless/manual_clock.h"
#include "headless/memory_field.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>

namespace {

BENCHMARK(bench::TicksOfEndlessGame<headless::MemoryField>)->Name("BM_Tick_MemoryField");

// Every key turns its rider: the cycle left, up, right, down never asks for a reversal.
void BM_KeyDown_Steering(benchmark::State& State)
{
    constexpr std::array<std::uint16_t, 8> Keys{duel::VK_LEFT, duel::VK_A,     duel::VK_UP,
                                                duel::VK_W,    duel::VK_RIGHT, duel::VK_D,
                                                duel::VK_DOWN, duel::VK_S};
    headless::MemoryField Field;
    headless::ManualClock Clock;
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
    headless::MemoryField Field;
    headless::ManualClock Clock;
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
    headless::MemoryField Field;
    headless::ManualClock Clock;
    duel::Duel Game(Field, Clock);
    Game.StartGame();

    bench::AllocationsPerOp Allocations(State);
    for (auto _ : State) {
        Game.StartGame();
    }
}
BENCHMARK(BM_StartGame);

BENCHMARK(bench::HeadOnGames<headless::MemoryField>)->Name("BM_HeadOnGame_MemoryField");

} // namespace

BENCHMARK_MAIN();
