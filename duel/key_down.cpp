/*
 * Turns virtual-key codes into actions on the duel: space starts a game, the arrows steer red,
 * WASD steers green, and plus and minus change the clock's interval. Steering only sets a heading,
 * which the next tick's move uses.
 */
#include "duel/game.h"
#include "duel/key_codes.h"

namespace duel {

void Duel::KeyDown(std::uint16_t Key)
{
    if (Key == VK_SPACE) {
        StartGame();
    }
    // With no game running, steering and speed keys have no effect.
    if (!clock_.Enabled()) {
        return;
    }
    switch (Key) {
    case VK_LEFT: Steer(RedRider, hdLeft); break;
    case VK_UP: Steer(RedRider, hdUp); break;
    case VK_RIGHT: Steer(RedRider, hdRight); break;
    case VK_DOWN: Steer(RedRider, hdDown); break;
    case VK_A: Steer(GreenRider, hdLeft); break;
    case VK_D: Steer(GreenRider, hdRight); break;
    case VK_S: Steer(GreenRider, hdDown); break;
    case VK_W: Steer(GreenRider, hdUp); break;
    case VK_ADD: ChangeSpeed(SpeedChange::Faster); break;
    case VK_SUBTRACT: ChangeSpeed(SpeedChange::Slower); break;
    default: break;
    }
}

void Duel::Steer(TRider& Rider, THeading Heading)
{
    if (Rider.Heading != Opposite(Heading)) {
        Rider.Heading = Heading;
    }
}

void Duel::ChangeSpeed(SpeedChange Change)
{
    const std::uint32_t Interval = clock_.Interval();
    if (Change == SpeedChange::Faster) {
        // Halving 1 would give an interval of 0.
        if (Interval != FastestInterval) {
            clock_.SetInterval(Interval / 2);
        }
    } else if (Interval < SlowdownLimit) {
        // Tested before doubling, so 512 still becomes 1024, which then stays.
        clock_.SetInterval(Interval * 2);
    }
}

} // namespace duel
