#include "web/key_map.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string_view>

namespace {

struct CodeCase {
    std::string_view Code;
    std::uint16_t VirtualKey;
};

// The game's keys by their place on the keyboard, whatever the layout prints on them; the
// Windows codes as numbers, as the platform gives them.
constexpr CodeCase GameKeys[] = {
    {"Space", 32},
    {"ArrowLeft", 37},
    {"ArrowUp", 38},
    {"ArrowRight", 39},
    {"ArrowDown", 40},
    {"KeyA", 65},
    {"KeyD", 68},
    {"KeyS", 83},
    {"KeyW", 87},
    {"NumpadAdd", 107},
    {"NumpadSubtract", 109},
};

// Keys the game leaves to the browser: the main keyboard's plus and minus, other letters and
// keypad keys, and codes that only look like the game's.
constexpr std::string_view OtherKeys[] = {
    "Equal", "Minus",   "KeyQ",        "KeyZ", "Numpad8", "NumpadEnter", "Enter", "Tab",
    "F5",    "AltLeft", "ControlLeft", "",     "keyw",    "Space ",      "Arrow", "Unidentified",
};

TEST(KeyMap, GameKeysByTheirCode)
{
    for (const CodeCase& Case : GameKeys) {
        EXPECT_EQ(web::VirtualKeyForCode(Case.Code), Case.VirtualKey) << Case.Code;
    }
}

TEST(KeyMap, EveryOtherKeyIsNotTheGames)
{
    for (const std::string_view Code : OtherKeys) {
        EXPECT_EQ(web::VirtualKeyForCode(Code), 0) << "'" << Code << "'";
    }
}

} // namespace
