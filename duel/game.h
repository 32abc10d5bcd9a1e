#pragma once

#include "duel/field_canvas.h"
#include "duel/rider.h"
#include "duel/tick_clock.h"

#include <cstdint>
#include <string_view>

namespace duel {

// Where a game puts each rider, and which way it sets it off.
struct RiderStart {
    std::int32_t X, Y;
    THeading Heading;
};
inline constexpr RiderStart RedStart{145, 29, hdDown};
inline constexpr RiderStart GreenStart{145, 261, hdUp};
// Red wins on reaching the row just below the field, green on reaching the top row.
inline constexpr std::int32_t RedGoalRow = FieldSize;
inline constexpr std::int32_t GreenGoalRow = 0;

// Speed limits: the interval halves down to 1 ms and doubles while below 1000 ms.
inline constexpr std::uint32_t FastestInterval = 1;
inline constexpr std::uint32_t SlowdownLimit = 1000;

enum class SpeedChange { Faster, Slower };

// One duel: two riders on a field, driven by a clock. Whether a game runs is the clock's
// Enabled and nothing else. Holds references only, so a test can make a fresh duel at will.
class Duel {
public:
    Duel(FieldCanvas& Field, TickClock& Clock) : field_(Field), clock_(Clock) {}

    TRider RedRider{};
    TRider GreenRider{};

    // Space: a new game on a blank field, from any state. Throws ClockError, with the field
    // and the riders untouched, when the clock cannot start.
    void StartGame();
    // A key went down (a Windows virtual-key code); auto-repeats count as presses.
    void KeyDown(std::uint16_t Key);
    // One step of the game: move both riders, paint their heads, test probes and goals.
    void Tick();

private:
    // Stops the clock and paints the result text and the prompt at once.
    void EndGame(std::string_view Text);
    // Turns a rider, unless that would reverse it.
    static void Steer(TRider& Rider, THeading Heading);
    // Halves or doubles the interval within its limits.
    void ChangeSpeed(SpeedChange Change);
    // Puts a rider at its start, facing its start heading; the probe is the next tick's.
    static void PlaceAtStart(TRider& Rider, const RiderStart& Start);

    FieldCanvas& field_;
    TickClock& clock_;
};

} // namespace duel
