#include "win32/key_message.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct KeyCase {
    const char* Name;
    WPARAM VirtualKey;
    std::uint32_t ScanCode;
    bool Extended;
    std::uint16_t Expected;
};

void PrintTo(const KeyCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

LPARAM KeyDownBits(std::uint32_t ScanCode, bool Extended)
{
    // Repeat count 1, the scan code, the extended bit.
    return static_cast<LPARAM>(1U | ScanCode << 16 | (Extended ? 1U << 24 : 0U));
}

class VirtualKeyOfMessage : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VirtualKeyOfMessage, GivesTheDuelsCode)
{
    const KeyCase& Case = GetParam();
    EXPECT_EQ(win32::VirtualKeyOf(Case.VirtualKey, KeyDownBits(Case.ScanCode, Case.Extended)),
              Case.Expected);
}

// Codes as the rules know them: W 87, A 65, S 83, D 68, Space 32, Left 37, keypad plus 107.
INSTANTIATE_TEST_SUITE_P(
    Keys, VirtualKeyOfMessage,
    ::testing::Values(KeyCase{"UsW", 'W', 0x11, false, 87}, KeyCase{"UsA", 'A', 0x1E, false, 65},
                      KeyCase{"UsS", 'S', 0x1F, false, 83}, KeyCase{"UsD", 'D', 0x20, false, 68},
                      // Russian layout: the same keys, whatever code the layout gives them.
                      KeyCase{"RussianTse", 0xDB, 0x11, false, 87},
                      KeyCase{"RussianVe", 0xEA, 0x20, false, 68},
                      // AZERTY: A printed on the Q key does not steer; the key in A's place does.
                      KeyCase{"AzertyAOnTheQKey", 'A', 0x10, false, 0},
                      KeyCase{"AzertyQInAsPlace", 'Q', 0x1E, false, 65},
                      KeyCase{"AzertyZInWsPlace", 'Z', 0x11, false, 87},
                      // Sent by the virtual-key code alone, with no scan code: that code.
                      KeyCase{"WWithoutAScanCode", 'W', 0, false, 87},
                      KeyCase{"AWithoutAScanCode", 'A', 0, false, 65},
                      KeyCase{"SWithoutAScanCode", 'S', 0, false, 83},
                      KeyCase{"DWithoutAScanCode", 'D', 0, false, 68},
                      KeyCase{"OtherKeyWithoutAScanCode", 0xDB, 0, false, 0xDB},
                      // An extended key with a letter's scan code: Mute is E0 20, not D.
                      KeyCase{"MuteIsNotD", VK_VOLUME_MUTE, 0x20, true, VK_VOLUME_MUTE},
                      KeyCase{"Space", VK_SPACE, 0x39, false, 32},
                      KeyCase{"LeftArrow", VK_LEFT, 0x4B, true, 37},
                      KeyCase{"KeypadPlus", VK_ADD, 0x4E, false, 107},
                      KeyCase{"KeypadMinus", VK_SUBTRACT, 0x4A, false, 109},
                      KeyCase{"MainMinusIsNotTheKeypads", VK_OEM_MINUS, 0x0C, false, VK_OEM_MINUS}),
    [](const ::testing::TestParamInfo<KeyCase>& Info) { return std::string(Info.param.Name); });

} // namespace
