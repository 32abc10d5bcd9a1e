#include "window/key_mapping.h"

#include "duel/key_codes.h"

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

std::uint16_t KeypadKey(int Key)
{
    switch (Key) {
    case Qt::Key_Plus: return duel::VK_ADD;
    case Qt::Key_Minus: return duel::VK_SUBTRACT;
    case Qt::Key_Asterisk: return duel::VK_MULTIPLY;
    case Qt::Key_Slash: return duel::VK_DIVIDE;
    case Qt::Key_Period:
    case Qt::Key_Comma: return duel::VK_DECIMAL;
    case Qt::Key_Enter: return duel::VK_RETURN;
    default: break;
    }
    if (Key >= Qt::Key_0 && Key <= Qt::Key_9) {
        return static_cast<std::uint16_t>(duel::VK_NUMPAD0 + (Key - Qt::Key_0));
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
    case Qt::Key_Equal: return duel::VK_OEM_PLUS;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return duel::VK_OEM_MINUS;
    case Qt::Key_Backspace: return duel::VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return duel::VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return duel::VK_RETURN;
    case Qt::Key_Shift: return duel::VK_SHIFT;
    case Qt::Key_Control: return duel::VK_CONTROL;
    case Qt::Key_Alt: return duel::VK_MENU;
    case Qt::Key_Escape: return duel::VK_ESCAPE;
    case Qt::Key_PageUp: return duel::VK_PRIOR;
    case Qt::Key_PageDown: return duel::VK_NEXT;
    case Qt::Key_End: return duel::VK_END;
    case Qt::Key_Home: return duel::VK_HOME;
    case Qt::Key_Insert: return duel::VK_INSERT;
    case Qt::Key_Delete: return duel::VK_DELETE;
    default: break;
    }
    // Latin letters and digits are their own codes (Qt gives letters in upper case).
    if ((Key >= Qt::Key_A && Key <= Qt::Key_Z) || (Key >= Qt::Key_0 && Key <= Qt::Key_9)) {
        return static_cast<std::uint16_t>(Key);
    }
    if (Key >= Qt::Key_F1 && Key <= Qt::Key_F24) {
        return static_cast<std::uint16_t>(duel::VK_F1 + (Key - Qt::Key_F1));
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
