// The rules on the window's real raster, the QImage it shows. Text needs a QGuiApplication for
// its font, so this binary makes one on the offscreen platform before running the benchmarks.
#include "allocation_counter.h"
#include "duel/duel.h"
#include "endless_game.h"
#include "window/image_field.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_Tick_ImageField(benchmark::State& State)
{
    ImageField Field;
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
BENCHMARK(BM_Tick_ImageField);

// Space, then the 116 ticks of a head-on game, which ends with both result texts and the prompt
// drawn in the field's font.
void BM_HeadOnGame_ImageField(benchmark::State& State)
{
    constexpr int HeadOnTicks = 116;
    ImageField Field;
    duel::ManualClock Clock;
    duel::Duel Game(Field, Clock);
    // The field makes its font and text buffer on the first text; keep that out of the figure.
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
BENCHMARK(BM_HeadOnGame_ImageField);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // No display is needed: the field is an image, and its text only needs fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication Application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
