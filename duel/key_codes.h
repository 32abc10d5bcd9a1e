#pragma once

#include <cstdint>

namespace duel {

// Windows virtual-key codes: the window turns every key press into one of these.
inline constexpr std::uint16_t VK_SPACE = 32;
inline constexpr std::uint16_t VK_LEFT = 37;
inline constexpr std::uint16_t VK_UP = 38;
inline constexpr std::uint16_t VK_RIGHT = 39;
inline constexpr std::uint16_t VK_DOWN = 40;
inline constexpr std::uint16_t VK_A = 65;
inline constexpr std::uint16_t VK_D = 68;
inline constexpr std::uint16_t VK_S = 83;
inline constexpr std::uint16_t VK_W = 87;
inline constexpr std::uint16_t VK_ADD = 107;
inline constexpr std::uint16_t VK_SUBTRACT = 109;

} // namespace duel
