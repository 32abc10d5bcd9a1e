#pragma once

#include "duel/duel.h"
#include "headless/manual_clock.h"
#include "headless/memory_field.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace bench {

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

} // namespace bench
