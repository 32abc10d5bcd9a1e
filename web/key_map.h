#pragma once

#include <cstdint>
#include <string_view>

namespace web {

// The virtual-key code of a key by its KeyboardEvent.code: the key's place on the keyboard,
// whatever the layout prints on it (KeyW is Ц in a Russian layout) and whatever Caps Lock or
// Num Lock do. 0 for a key the game does not use: those are left to the browser.
std::uint16_t VirtualKeyForCode(std::string_view Code);

} // namespace web
