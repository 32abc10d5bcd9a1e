#pragma once

#include "duel/duel.h"
#include "headless/manual_clock.h"
#include "headless/memory_field.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace duel {

// A fresh duel on a headless field and a hand-driven clock, with a tiny script language for
// replays: ' ' Space, '<' '^' '>' 'v' the arrows (red), 'a' 'w' 'd' 's' (green), '+' '-' the
// keypad speed keys, '.' one tick.
class DuelTest : public ::testing::Test {
protected:
    headless::MemoryField Field;
    headless::ManualClock Clock;
    Duel Game{Field, Clock};

    static std::uint16_t KeyFor(char Step)
    {
        switch (Step) {
        case ' ': return VK_SPACE;
        case '<': return VK_LEFT;
        case '^': return VK_UP;
        case '>': return VK_RIGHT;
        case 'v': return VK_DOWN;
        case 'a': return VK_A;
        case 'w': return VK_W;
        case 'd': return VK_D;
        case 's': return VK_S;
        case '+': return VK_ADD;
        case '-': return VK_SUBTRACT;
        }
        ADD_FAILURE() << "unknown script step '" << Step << "'";
        return 0;
    }

    void Play(std::string_view Script)
    {
        for (const char Step : Script) {
            if (Step == '.') {
                Game.Tick();
            } else {
                Game.KeyDown(KeyFor(Step));
            }
        }
    }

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

    void Ticks(int Count)
    {
        for (int I = 0; I < Count; ++I) {
            Game.Tick();
        }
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
