#pragma once

#include <cstdint>

namespace duel {

// Windows virtual-key codes: every window turns each key press into one of these.

// The game's keys.
inline constexpr std::uint16_t VK_SPACE = 0x20;
inline constexpr std::uint16_t VK_LEFT = 0x25;
inline constexpr std::uint16_t VK_UP = 0x26;
inline constexpr std::uint16_t VK_RIGHT = 0x27;
inline constexpr std::uint16_t VK_DOWN = 0x28;
inline constexpr std::uint16_t VK_A = 0x41;
inline constexpr std::uint16_t VK_D = 0x44;
inline constexpr std::uint16_t VK_S = 0x53;
inline constexpr std::uint16_t VK_W = 0x57;
inline constexpr std::uint16_t VK_ADD = 0x6B;
inline constexpr std::uint16_t VK_SUBTRACT = 0x6D;

// Two keys the game ignores, for the tests that show it does.
inline constexpr std::uint16_t VK_RETURN = 0x0D;
inline constexpr std::uint16_t VK_ESCAPE = 0x1B;

} // namespace duel
