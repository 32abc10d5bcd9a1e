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

// Keys the game ignores, named for the windows that map a toolkit's keys to these codes.
inline constexpr std::uint16_t VK_BACK = 0x08;
inline constexpr std::uint16_t VK_TAB = 0x09;
inline constexpr std::uint16_t VK_RETURN = 0x0D;
inline constexpr std::uint16_t VK_SHIFT = 0x10;
inline constexpr std::uint16_t VK_CONTROL = 0x11;
inline constexpr std::uint16_t VK_MENU = 0x12; // Alt
inline constexpr std::uint16_t VK_ESCAPE = 0x1B;
inline constexpr std::uint16_t VK_PRIOR = 0x21; // Page Up
inline constexpr std::uint16_t VK_NEXT = 0x22;  // Page Down
inline constexpr std::uint16_t VK_END = 0x23;
inline constexpr std::uint16_t VK_HOME = 0x24;
inline constexpr std::uint16_t VK_INSERT = 0x2D;
inline constexpr std::uint16_t VK_DELETE = 0x2E;
inline constexpr std::uint16_t VK_0 = 0x30;       // '0' to '9' and 'A' to 'Z' are their own codes
inline constexpr std::uint16_t VK_NUMPAD0 = 0x60; // to VK_NUMPAD9 = 0x69
inline constexpr std::uint16_t VK_MULTIPLY = 0x6A;
inline constexpr std::uint16_t VK_DECIMAL = 0x6E;
inline constexpr std::uint16_t VK_DIVIDE = 0x6F;
inline constexpr std::uint16_t VK_F1 = 0x70; // to VK_F24 = 0x87
// The main keyboard's plus/equals and minus: not the keypad's, so they do nothing.
inline constexpr std::uint16_t VK_OEM_PLUS = 0xBB;
inline constexpr std::uint16_t VK_OEM_MINUS = 0xBD;

} // namespace duel
