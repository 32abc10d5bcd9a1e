#include "web/key_map.h"

#include "duel/key_codes.h"

namespace web {
namespace {

struct CodeKey {
    std::string_view Code;
    std::uint16_t VirtualKey;
};

// The keypad's plus and minus only: the main keyboard's (Equal, Minus) change nothing.
constexpr CodeKey GameKeys[] = {
    {"Space", duel::VK_SPACE},
    {"ArrowLeft", duel::VK_LEFT},
    {"ArrowUp", duel::VK_UP},
    {"ArrowRight", duel::VK_RIGHT},
    {"ArrowDown", duel::VK_DOWN},
    {"KeyA", duel::VK_A},
    {"KeyD", duel::VK_D},
    {"KeyS", duel::VK_S},
    {"KeyW", duel::VK_W},
    {"NumpadAdd", duel::VK_ADD},
    {"NumpadSubtract", duel::VK_SUBTRACT},
};

} // namespace

std::uint16_t VirtualKeyForCode(std::string_view Code)
{
    for (const CodeKey& Key : GameKeys) {
        if (Key.Code == Code) {
            return Key.VirtualKey;
        }
    }
    return 0;
}

} // namespace web
