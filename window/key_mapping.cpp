#include "window/key_mapping.h"

#include "duel/key_codes.h"

namespace {

struct ScanCodeKey {
    quint32 ScanCode;
    std::uint16_t VirtualKey;
};

// The keys W, A, S, D by position. X11 and Wayland give the evdev code plus 8; Windows gives
// the PC set 1 code.
#ifdef Q_OS_WIN
constexpr ScanCodeKey PhysicalKeys[] = {
    {0x11, duel::VK_W}, {0x1E, duel::VK_A}, {0x1F, duel::VK_S}, {0x20, duel::VK_D}};
#else
constexpr ScanCodeKey PhysicalKeys[] = {
    {25, duel::VK_W}, {38, duel::VK_A}, {39, duel::VK_S}, {40, duel::VK_D}};
#endif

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

std::uint16_t KeypadKey(int Key)
{
    switch (Key) {
    case Qt::Key_Plus: return duel::VK_ADD;
    case Qt::Key_Minus: return duel::VK_SUBTRACT;
    case Qt::Key_Asterisk: return 0x6A;
    case Qt::Key_Slash: return 0x6F;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 0x6E;
    case Qt::Key_Enter: return 0x0D;
    default: break;
    }
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9) {
        return static_cast<std::uint16_t>(0x60 + (Key - Qt::Key_0));
    }
    return 0;
}

std::uint16_t ByKey(int Key)
{
    switch (Key) {
    case Qt::Key_Space: return duel::VK_SPACE;
    case Qt::Key_Left: return duel::VK_LEFT;
    case Qt::Key_Up: return duel::VK_UP;
    case Qt::Key_Right: return duel::VK_RIGHT;
    case Qt::Key_Down: return duel::VK_DOWN;
    // The same physical keys under a Russian layout.
    case 0x426: return duel::VK_W; // Ц
    case 0x424: return duel::VK_A; // Ф
    case 0x42B: return duel::VK_S; // Ы
    case 0x412: return duel::VK_D; // В
    case Qt::Key_Plus:
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    default: break;
    }
    // Latin letters and digits are their own codes (Qt gives letters in upper case).
    if ((Key >= Qt::Key_A && Key <= Qt::Key_Z) || (Key >= Qt::Key_0 && Key <= Qt::Key_9)) {
        return static_cast<std::uint16_t>(Key);
    }
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24) {
        return static_cast<std::uint16_t>(0x70 + (Key - Qt::Key_F1));
    }
    return 0;
}

} // namespace

std::uint16_t VirtualKeyFor(int Key, Qt::KeyboardModifiers Modifiers, quint32 NativeScanCode)
{
    // Keypad keys without a keypad meaning of their own (arrows with Num Lock off) go on below.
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
