#pragma once

#include <QKeyEvent>
#include <Qt>
#include <cstdint>

// Windows virtual-key codes for the keys that must do nothing: the main keyboard's plus/equals
// and minus are not the keypad's.
inline constexpr std::uint16_t VK_OEM_PLUS = 0xBB;
inline constexpr std::uint16_t VK_OEM_MINUS = 0xBD;

// The virtual-key code a key press stands for; 0 for a key the game has no code for.
// W, A, S and D go by the physical key where the platform gives a scan code, so that any layout
// (Russian: Ц, Ф, Ы, В) steers the same; without one, by the character.
std::uint16_t VirtualKeyFor(int Key, Qt::KeyboardModifiers Modifiers, quint32 NativeScanCode);
std::uint16_t VirtualKeyFor(const QKeyEvent& Event);
