// The Windows field, clock and main window against the contracts every field, clock and main
// window meets.
#include "subjects.h"
#include "win32/gdi_field.h"
#include "win32/main_window.h"
#include "win32/system_message.h"
#include "win32/wide_text.h"
#include "win32/window_timer.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The scheme is the system's colours, set for the whole session as the control panel would.
class GdiFieldSubject final : public contract::WindowFieldSubject<win32::GdiField> {
public:
    GdiFieldSubject() : windowText_(GetSysColor(COLOR_WINDOWTEXT)) {}
    ~GdiFieldSubject() override { SetWindowTextColour(windowText_); }
    GdiFieldSubject(const GdiFieldSubject&) = delete;
    GdiFieldSubject& operator=(const GdiFieldSubject&) = delete;

    bool UseWindowTextColour(duel::TColor Colour) override
    {
        SetWindowTextColour(Colour);
        return true;
    }

private:
    static void SetWindowTextColour(COLORREF Colour)
    {
        const INT Element = COLOR_WINDOWTEXT;
        EXPECT_TRUE(SetSysColors(1, &Element, &Colour));
    }

    const COLORREF windowText_;
};

// Windows sets no timer for a window that is gone: with the clock's own window destroyed,
// every timer the clock asks for is refused, for good.
class DestroyedTimerWindow {
public:
    void Destroy(const win32::WindowTimer& Clock)
    {
        // The clock's window is the message-only window that carries the clock.
        do {
            window_ = FindWindowExW(HWND_MESSAGE, window_, L"ZorveniTimer", nullptr);
        } while (window_ != nullptr &&
                 GetWindowLongPtrW(window_, GWLP_USERDATA) != reinterpret_cast<LONG_PTR>(&Clock));
        ASSERT_NE(window_, nullptr) << "the clock has no window";
        DestroyWindow(window_);
    }

    // What Windows says of a timer for that window, in its own words: that the window handle
    // is wrong (Wine: that a handle is).
    std::string Words() const
    {
        EXPECT_EQ(SetTimer(window_, 1, 16, nullptr), 0u);
        const DWORD Error = GetLastError();
        EXPECT_TRUE(Error == ERROR_INVALID_WINDOW_HANDLE || Error == ERROR_INVALID_HANDLE) << Error;
        const std::string Said = win32::SystemMessage(Error);
        EXPECT_EQ(Said.rfind("Error ", 0), std::string::npos) << "no words from the system";
        return Said;
    }

private:
    HWND window_ = nullptr;
};

class WindowTimerSubject final : public contract::PlatformClockSubject<win32::WindowTimer> {
public:
    WindowTimerSubject() : PlatformClockSubject([] {}) {}

    void RefuseTimers() override { refused_.Destroy(clock_); }
    bool GiveTimersAgain() override { return false; }
    std::string RefusalWords() override { return refused_.Words(); }

private:
    DestroyedTimerWindow refused_;
};

// The main window, shown, with keys as the key-down messages Windows sends it.
class FormSubject final : public contract::FormUnderTest {
public:
    FormSubject()
    {
        form_.emplace(GetModuleHandleW(nullptr));
        // Windows keeps no update region for a hidden window.
        ShowWindow(form_->Handle(), SW_SHOWNOACTIVATE);
        ValidateRect(form_->Handle(), nullptr);
    }

    const duel::FieldCanvas& Field() override { return form_->Image1; }
    const duel::TickClock& Clock() override { return form_->Timer1; }
    duel::Duel& Game() override { return form_->Game; }
    bool TimerRuns() override { return form_->Timer1.TimerRuns(); }
    void RefuseTimers() override { refused_.Destroy(form_->Timer1); }
    bool GiveTimersAgain() override { return false; }
    std::string RefusalWords() override { return refused_.Words(); }

    void PressKey(std::uint16_t VirtualKey) override
    {
        // A box opened by the key runs its own message loop, which calls this thread timer.
        answering_ = this;
        const UINT_PTR Answer = SetTimer(nullptr, 0, 20, &AnswerErrorBox);
        const auto Bits = static_cast<LPARAM>(1U | ScanCodeOf(VirtualKey) << 16);
        SendMessageW(form_->Handle(), WM_KEYDOWN, VirtualKey, Bits);
        KillTimer(nullptr, Answer);
        answering_ = nullptr;
    }
    void TimerFires() override { form_->Timer1Timer(); }

    std::vector<contract::ErrorBoxSeen> TakeErrorBoxes() override
    {
        return std::exchange(boxes_, {});
    }
    std::vector<duel::FieldRect> TakeRepainted() override
    {
        std::vector<duel::FieldRect> Repainted;
        const HWND Window = form_->Handle();
        const HRGN Update = CreateRectRgn(0, 0, 0, 0);
        if (GetUpdateRgn(Window, Update, FALSE) > NULLREGION) {
            std::vector<char> Bytes(GetRegionData(Update, 0, nullptr));
            auto* Data = reinterpret_cast<RGNDATA*>(Bytes.data());
            GetRegionData(Update, static_cast<DWORD>(Bytes.size()), Data);
            const auto* Rects = reinterpret_cast<const RECT*>(Data->Buffer);
            // Client pixels back to the field pixels they show, whole squares of Scale.
            const RECT Field = form_->OnClient(duel::WholeField);
            const LONG Scale = (Field.right - Field.left) / duel::FieldSize;
            for (DWORD I = 0; I < Data->rdh.nCount; ++I) {
                const LONG Left = (Rects[I].left - Field.left) / Scale;
                const LONG Top = (Rects[I].top - Field.top) / Scale;
                const LONG Right = (Rects[I].right - Field.left + Scale - 1) / Scale;
                const LONG Bottom = (Rects[I].bottom - Field.top + Scale - 1) / Scale;
                Repainted.push_back({Left, Top, Right - Left, Bottom - Top});
            }
        }
        DeleteObject(Update);
        ValidateRect(Window, nullptr);
        return Repainted;
    }

private:
    static std::uint32_t ScanCodeOf(std::uint16_t VirtualKey)
    {
        switch (VirtualKey) {
        case VK_SPACE: return 0x39;
        case VK_LEFT: return 0x4B;
        case VK_UP: return 0x48;
        case VK_RIGHT: return 0x4D;
        case VK_DOWN: return 0x50;
        case 'W': return 0x11;
        case 'A': return 0x1E;
        case 'S': return 0x1F;
        case 'D': return 0x20;
        case 'Q': return 0x10;
        case VK_ADD: return 0x4E;
        case VK_SUBTRACT: return 0x4A;
        case VK_RETURN: return 0x1C;
        case VK_ESCAPE: return 0x01;
        }
        return 0;
    }

    static BOOL CALLBACK NoteAndClose(HWND Window, LPARAM)
    {
        wchar_t Class[16] = {};
        GetClassNameW(Window, Class, 16);
        if (std::wstring(Class) != L"#32770" || !IsWindowVisible(Window)) {
            return TRUE;
        }
        wchar_t Caption[256] = {};
        wchar_t Text[256] = {};
        GetWindowTextW(Window, Caption, 256);
        // A message box shows its text in the static control numbered 0xFFFF.
        GetDlgItemTextW(Window, 0xFFFF, Text, 256);
        const bool OkOnly = GetDlgItem(Window, IDOK) != nullptr &&
                            GetDlgItem(Window, IDCANCEL) == nullptr &&
                            GetDlgItem(Window, IDYES) == nullptr;
        answering_->boxes_.push_back({win32::ToUtf8(Caption), win32::ToUtf8(Text), OkOnly});
        PostMessageW(Window, WM_COMMAND, IDOK, 0);
        return FALSE;
    }
    static void CALLBACK AnswerErrorBox(HWND, UINT, UINT_PTR, DWORD)
    {
        if (answering_ != nullptr) {
            EnumThreadWindows(GetCurrentThreadId(), &NoteAndClose, 0);
        }
    }

    // The subject whose key is being pressed: a thread timer carries no pointer of its own.
    static inline FormSubject* answering_ = nullptr;

    std::optional<win32::TForm1> form_;
    std::vector<contract::ErrorBoxSeen> boxes_;
    DestroyedTimerWindow refused_;
};

} // namespace

namespace contract {

CONTRACT_WINDOW_FIELD_SUBJECT(GdiField, GdiFieldSubject);
INSTANTIATE_TEST_SUITE_P(WindowTimer, ClockContract,
                         ::testing::Values(&Make<WindowTimerSubject, ClockUnderTest>),
                         ClockSubjectName);
INSTANTIATE_TEST_SUITE_P(WindowsForm, FormContract,
                         ::testing::Values(&Make<FormSubject, FormUnderTest>), FormSubjectName);

} // namespace contract
