#include "window/key_mapping.h"

#include "duel/key_codes.h"

namespace window {

namespace {

struct ScanCodeKey {
    quint32 ScanCode;
    std::uint16_t VirtualKey;
};

// The keys W, A, S, D by position: X11 and Wayland give the evdev code plus 8. (The window is
// the Linux one; Windows has a window of its own, win32/.)
constexpr ScanCodeKey PhysicalKeys[] = {
    {25, duel::VK_W}, {38, duel::VK_A}, {39, duel::VK_S}, {40, duel::VK_D}};

std::uint16_t ByScanCode(quint32 NativeScanCode)
{
    for (const ScanCodeKey& Entry : PhysicalKeys) {
        if (Entry.ScanCode == NativeScanCode) {
            return Entry.VirtualKey;
        }
    }
    return 0;
}

bool IsSteeredByPosition(std::uint16_t VirtualKey)
{
    for (const ScanCodeKey& Entry : PhysicalKeys) {
        if (Entry.VirtualKey == VirtualKey) {
            return true;
        }
    }
    return false;
}

// The keypad's plus and minus change the speed; the main keyboard's do nothing.
std::uint16_t KeypadKey(int Key)
{
    switch (Key) {
    case Qt::Key_Plus: return duel::VK_ADD;
    case Qt::Key_Minus: return duel::VK_SUBTRACT;
    default: return 0;
    }
}

// Only the keys the game answers have a code: every other key does nothing either way.
std::uint16_t ByKey(int Key)
{
    switch (Key) {
    case Qt::Key_Space: return duel::VK_SPACE;
    case Qt::Key_Left: return duel::VK_LEFT;
    case Qt::Key_Up: return duel::VK_UP;
    case Qt::Key_Right: return duel::VK_RIGHT;
    case Qt::Key_Down: return duel::VK_DOWN;
    // Qt gives Latin letters in upper case.
    case Qt::Key_W: return duel::VK_W;
    case Qt::Key_A: return duel::VK_A;
    case Qt::Key_S: return duel::VK_S;
    case Qt::Key_D: return duel::VK_D;
    // The same physical keys under a Russian layout.
    case 0x426: return duel::VK_W; // Ц
    case 0x424: return duel::VK_A; // Ф
    case 0x42B: return duel::VK_S; // Ы
    case 0x412: return duel::VK_D; // В
    default: return 0;
    }
}

} // namespace

std::uint16_t VirtualKeyFor(int Key, Qt::KeyboardModifiers Modifiers, quint32 NativeScanCode)
{
    // Other keypad keys (arrows with Num Lock off) go on below.
    if (Modifiers.testFlag(Qt::KeypadModifier)) {
        if (const std::uint16_t Keypad = KeypadKey(Key); Keypad != 0) {
            return Keypad;
        }
    }
    if (const std::uint16_t Physical = ByScanCode(NativeScanCode); Physical != 0) {
        return Physical;
    }
    const std::uint16_t Code = ByKey(Key);
    // With a scan code to go by, a W, A, S or D printed on another key (AZERTY's A on the Q
    // key) is not a steering key: only the physical positions steer.
    if (NativeScanCode != 0 && IsSteeredByPosition(Code)) {
        return 0;
    }
    return Code;
}

std::uint16_t VirtualKeyFor(const QKeyEvent& Event)
{
    return VirtualKeyFor(Event.key(), Event.modifiers(), Event.nativeScanCode());
}

} // namespace window
