#pragma once

#include <QKeyEvent>
#include <Qt>
#include <cstdint>

namespace window {

// The virtual-key code a key press stands for; 0 for a key the game does not answer.
// W, A, S and D go by the physical key where the platform gives a scan code, so that any layout
// (Russian: Ц, Ф, Ы, В) steers the same; without one, by the character.
std::uint16_t VirtualKeyFor(int Key, Qt::KeyboardModifiers Modifiers, quint32 NativeScanCode);
std::uint16_t VirtualKeyFor(const QKeyEvent& Event);

} // namespace window
