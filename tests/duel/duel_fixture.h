#pragma once

#include "duel/duel.h"
#include "headless/game_script.h"
#include "headless/manual_clock.h"
#include "headless/memory_field.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace duel {

// A fresh duel on a headless field and a hand-driven clock, replayed from scripts.
class DuelTest : public ::testing::Test {
protected:
    headless::MemoryField Field;
    headless::ManualClock Clock;
    Duel Game{Field, Clock};

    // Keys and ticks as headless::PlayScript reads them: " <.." is Space, left and two ticks.
    void Play(std::string_view Script) { headless::PlayScript(Game, Clock, Script); }

    // Ticks while the clock runs, as the real clock would; returns how many ran.
    int TicksUntilEnd(int Limit)
    {
        int Count = 0;
        while (Clock.Enabled() && Count < Limit) {
            Game.Tick();
            ++Count;
        }
        return Count;
    }

    // Every pixel of the field that is not white, as a count.
    int PaintedPixels() const
    {
        int Count = 0;
        for (std::int32_t Y = 0; Y < FieldSize; ++Y) {
            for (std::int32_t X = 0; X < FieldSize; ++X) {
                Count += Field.ReadPixel(X, Y) != clWhite ? 1 : 0;
            }
        }
        return Count;
    }

    // Every pixel of the field, row by row.
    std::vector<TColor> Pixels() const
    {
        std::vector<TColor> All;
        All.reserve(static_cast<std::size_t>(FieldSize) * FieldSize);
        for (std::int32_t Y = 0; Y < FieldSize; ++Y) {
            for (std::int32_t X = 0; X < FieldSize; ++X) {
                All.push_back(Field.ReadPixel(X, Y));
            }
        }
        return All;
    }

    // The rider stands at its start, facing its start heading.
    static bool AtStart(const TRider& Rider, const RiderStart& Start)
    {
        return Rider.X == Start.X && Rider.Y == Start.Y && Rider.Heading == Start.Heading;
    }
};

inline std::ostream& operator<<(std::ostream& Out, const TRider& R)
{
    return Out << "{X " << R.X << ", Y " << R.Y << ", heading " << R.Heading << ", ahead "
               << R.AheadX << ", " << R.AheadY << "}";
}

} // namespace duel
