#pragma once

#include <cstdint>
#include <string_view>

// The clock's timer, the same for every front end.
namespace program {

// The shortest period a clock's timer runs at: one frame of a 60 Hz display. The duel may ask
// for 1 ms; no screen shows more steps than this.
inline constexpr std::uint32_t ShortestTimerPeriod = 16;

// What the error box says when the platform gives the clock no timer.
inline constexpr std::string_view NoTimerMessage = "Недостаточно доступных таймеров";

} // namespace program
