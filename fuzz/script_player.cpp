/*
 * Plays a fuzzer's script on one duel and checks each step against a prediction made beforehand.
 * Play resets everything, then takes steps until the bytes run out, handing each to Press,
 * RunTicks or Place, or arming a timer refusal. Press and RunTicks call BeginStep first, so the
 * field's counts cover that one key or tick. What outlasts a step lives in facts_ and
 * failPending_, and facts_ must be updated before CheckState reads it.
 */
#include "script_player.h"

#include <array>

namespace fuzz {
namespace {

// A GameKey step picks by index, so changing the order or number of keys changes what saved inputs
// play.
constexpr std::array<std::uint16_t, 11> GameKeys{
    duel::VK_SPACE, duel::VK_LEFT, duel::VK_UP, duel::VK_RIGHT, duel::VK_DOWN,     duel::VK_A,
    duel::VK_D,     duel::VK_S,    duel::VK_W,  duel::VK_ADD,   duel::VK_SUBTRACT,
};

// A game start sets the head and the heading; the probe is left for the first tick to set.
bool AtStart(const duel::TRider& Rider, const duel::RiderStart& Start)
{
    return Rider.X == Start.X && Rider.Y == Start.Y && Rider.Heading == Start.Heading;
}

// What a failed key must leave exactly as it was.
struct Snapshot {
    duel::TRider Red, Green;
    bool Enabled;
    std::uint32_t Interval;
    std::uint32_t Starts;

    bool RidersSame(const duel::Duel& Game) const
    {
        return Game.RedRider == Red && Game.GreenRider == Green;
    }
    bool ClockSame(const headless::ManualClock& Clock) const
    {
        // Starts is compared as well because a restarted period can leave Enabled and Interval
        // looking the same.
        return Clock.Enabled() == Enabled && Clock.Interval() == Interval &&
               Clock.Starts() == Starts;
    }
};

} // namespace

void ScriptPlayer::Reset()
{
    // This adds to the field's step counts, which is harmless as they are cleared by BeginStep
    // before they are next checked.
    field_.NewBlankField();
    // Assigned in place, since game_ was constructed with this very clock object.
    clock_ = headless::ManualClock{};
    game_.RedRider = duel::TRider{};
    game_.GreenRider = duel::TRider{};
    facts_ = ScriptFacts{};
    failPending_ = false;
}

void ScriptPlayer::Play(FuzzedDataProvider& Input)
{
    Reset();
    CheckState(game_, field_, clock_, facts_);
    // Each round uses up at least the step's byte, so the loop ends. If the bytes run out before a
    // step's arguments, FuzzedDataProvider gives the lowest value of the range: a bare Ticks step
    // runs one tick.
    while (Input.remaining_bytes() > 0) {
        switch (Input.ConsumeEnum<Step>()) {
        case Step::Space: Press(duel::VK_SPACE); break;
        case Step::GameKey:
            Press(GameKeys[Input.ConsumeIntegralInRange<std::size_t>(0, GameKeys.size() - 1)]);
            break;
        case Step::AnyKey: Press(Input.ConsumeIntegral<std::uint16_t>()); break;
        case Step::Ticks:
            RunTicks(Input.ConsumeIntegralInRange<std::uint16_t>(1, MaxTicksInARow));
            break;
        case Step::PlaceRider: Place(Input); break;
        case Step::RefuseNextTimer:
            // Refusals do not add up: two of these steps in a row refuse one start. The refusal
            // waits through later steps until a key starts the clock.
            clock_.RefuseNextTimer();
            failPending_ = true;
            break;
        }
    }
}

// Must be asked before the key is handled, as the answer depends on the clock's state at that
// moment. Space during play gives false: the clock is already on, so its period runs on through
// the new game.
bool ScriptPlayer::StartsClock(std::uint16_t Key) const
{
    if (Key == duel::VK_SPACE) {
        return !clock_.Enabled();
    }
    if (!clock_.Enabled()) {
        return false;
    }
    // At the fastest interval the add key has nothing left to change, and from SlowdownLimit
    // upward the subtract key has none either, so no period starts.
    const std::uint32_t Interval = clock_.Interval();
    return (Key == duel::VK_ADD && Interval != duel::FastestInterval) ||
           (Key == duel::VK_SUBTRACT && Interval < duel::SlowdownLimit);
}

void ScriptPlayer::Press(std::uint16_t Key)
{
    const bool Starts = StartsClock(Key);
    const bool ExpectError = Starts && failPending_;
    const bool WasRunning = clock_.Enabled();
    const Snapshot Before{game_.RedRider, game_.GreenRider, clock_.Enabled(), clock_.Interval(),
                          clock_.Starts()};

    field_.BeginStep();
    bool Failed = false;
    try {
        // Just ClockError is expected here; another exception escapes and ends the run as a crash.
        game_.KeyDown(Key);
    } catch (const duel::ClockError&) {
        Failed = true;
    }
    Require(Failed == ExpectError, Failed ? "a clock error where the clock did not start"
                                          : "a failed clock start went unreported");
    // An attempted start uses up the clock's refusal whether it fails or not, so the flag follows
    // the attempt.
    if (Starts) {
        failPending_ = false;
    }

    if (Failed) {
        // The key's handling stopped at the clock: nothing of the game may have changed.
        Require(field_.Changes() == 0, "a failed clock start changed the field");
        Require(Before.RidersSame(game_), "a failed clock start moved the riders");
        // A refused timer leaves the clock off, its interval and period count as they were.
        Require(!clock_.Enabled() && clock_.Interval() == Before.Interval &&
                    clock_.Starts() == Before.Starts,
                "a refused timer left the clock on or changed it");
        // Set only if a game was running. A refused Space on the title screen or after a game's
        // end stops nothing, while an earlier refusal stays noted until a start succeeds.
        facts_.Refused = facts_.Refused || WasRunning;
    } else {
        // With 5 periods so far, Space on a stopped clock must give 6, and Space during play must
        // leave 5.
        Require(clock_.Starts() == Before.Starts + (Starts ? 1U : 0U),
                "the clock restarted its period when it should not have, or the reverse");
        if (Key == duel::VK_SPACE) {
            facts_.Started = true;
            // The start gives both riders a known heading, so earlier odd placements no longer
            // excuse one.
            facts_.OddHeading = {};
            facts_.Refused = false;
            Require(field_.Blanks() == 1 && field_.Paints() == 2 && field_.TextWrites() == 0,
                    "a game start is not one blank field and two start pixels");
            Require(AtStart(game_.RedRider, duel::RedStart), "red is not at its start after Space");
            Require(AtStart(game_.GreenRider, duel::GreenStart),
                    "green is not at its start after Space");
        } else {
            Require(field_.Changes() == 0, "a key other than Space drew on the field");
            // During play other keys may turn a rider or change the speed, so sameness is demanded
            // only with the clock off.
            if (!WasRunning) {
                Require(Before.RidersSame(game_) && Before.ClockSame(clock_),
                        "a key other than Space acted with no game running");
            }
        }
    }
    CheckStepPixels(field_);
    CheckState(game_, field_, clock_, facts_);
}

void ScriptPlayer::RunTicks(std::uint16_t Count)
{
    // The clock only ticks while it is on.
    for (std::uint16_t Tick = 0; Tick < Count && clock_.Enabled(); ++Tick) {
        const std::uint32_t StartsBefore = clock_.Starts();
        field_.BeginStep();
        game_.Tick();

        Require(field_.Blanks() == 0 && field_.Paints() == 2 && field_.Reads() <= 4,
                "a tick did more than paint two pixels and read at most four");
        Require(field_.TextWrites() % 2 == 0 && field_.TextWrites() <= 8,
                "a tick wrote texts other than whole ends of the game");
        // Both directions are checked: a text means the clock is off, and no text means it still
        // runs.
        Require((field_.TextWrites() > 0) == !clock_.Enabled(),
                "a tick stopped the clock without a result, or wrote one and ran on");
        Require(clock_.Starts() == StartsBefore, "a tick restarted the clock");
        CheckStepPixels(field_);
        CheckState(game_, field_, clock_, facts_);
    }
}

void ScriptPlayer::Place(FuzzedDataProvider& Input)
{
    const bool Green = (Input.ConsumeIntegral<std::uint8_t>() & 1U) != 0;
    duel::TRider Rider{};
    // Positions may lie anywhere in the 32-bit range, so later ticks also run with riders far off
    // the field.
    Rider.X = Input.ConsumeIntegral<std::int32_t>();
    Rider.Y = Input.ConsumeIntegral<std::int32_t>();
    Rider.AheadX = Input.ConsumeIntegral<std::int32_t>();
    Rider.AheadY = Input.ConsumeIntegral<std::int32_t>();
    // The heading's underlying type is 32-bit, so every value is a valid one to hold.
    Rider.Heading = static_cast<duel::THeading>(Input.ConsumeIntegral<std::int32_t>());

    (Green ? game_.GreenRider : game_.RedRider) = Rider;
    // A later placement with a normal heading does not clear the flag; only a successful Space
    // does.
    if (Rider.Heading < duel::hdUp || Rider.Heading > duel::hdRight) {
        facts_.OddHeading[Green ? 1U : 0U] = true;
    }
    CheckState(game_, field_, clock_, facts_);
}

} // namespace fuzz
