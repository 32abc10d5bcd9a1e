#pragma once

#include "duel/game.h"
#include "duel/tick_clock.h"

#include <string_view>

namespace headless {

// A game written as text, one character a key, for tests to replay:
//   ' '         Space
//   < ^ > v     the arrows: red
//   w a s d     green's keys
//   + -         the keypad's plus and minus
//   .           one tick
//   a number    that many ticks
//   r(X,Y,H)    red put at (X, Y) heading H, one of < ^ > v; g(X,Y,H) the same for green
// Ticks come only while the clock runs, as the platform's timer would give them: a game that
// ends takes no more. " <300" starts a game, turns red left and runs 300 ticks or until the
// end. Anything else in the script throws std::invalid_argument, naming where.
void PlayScript(duel::Duel& Game, const duel::TickClock& Clock, std::string_view Script);

} // namespace headless
