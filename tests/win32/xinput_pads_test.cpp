// The Windows window's pads: XInput's four slots read through an injected XInputGetState, on
// the real main window and its message loop. The pad cases every window plays, then what only
// the Windows window does: focus, the timer's pace, the slots it reads, presses one read long.

#include "message_pump.h"
#include "pad_contract.h"
#include "subjects.h"
#include "win32/main_window.h"

#include <array>
#include <cstddef>
#include <dbt.h>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The four XInput slots as a test sets them, and how often each has been read.
class FakeXInput {
public:
    std::array<std::optional<XINPUT_GAMEPAD>, XUSER_MAX_COUNT> Slots;
    // Read once instead of the slot's state, then gone: a press that lasts one read.
    std::array<std::optional<XINPUT_GAMEPAD>, XUSER_MAX_COUNT> Once;
    std::array<int, XUSER_MAX_COUNT> Reads{};

    win32::PadReader Reader()
    {
        return [this](DWORD Slot, XINPUT_STATE& State) -> DWORD {
            ++Reads.at(Slot);
            std::optional<XINPUT_GAMEPAD> Pad = Slots.at(Slot);
            if (Once.at(Slot)) {
                Pad = std::exchange(Once.at(Slot), std::nullopt);
            }
            if (!Pad) {
                return ERROR_DEVICE_NOT_CONNECTED;
            }
            State.Gamepad = *Pad;
            return ERROR_SUCCESS;
        };
    }
};

// A pad's state as XInput reports it (the stick's y up-positive), the reader's ToPadState
// backwards.
XINPUT_GAMEPAD ToXInput(const program::PadState& State)
{
    XINPUT_GAMEPAD Pad{};
    const std::array<std::pair<std::uint16_t, WORD>, 7> Buttons{{
        {program::PadUp, XINPUT_GAMEPAD_DPAD_UP},
        {program::PadDown, XINPUT_GAMEPAD_DPAD_DOWN},
        {program::PadLeft, XINPUT_GAMEPAD_DPAD_LEFT},
        {program::PadRight, XINPUT_GAMEPAD_DPAD_RIGHT},
        {program::PadStart, XINPUT_GAMEPAD_START},
        {program::PadSlower, XINPUT_GAMEPAD_LEFT_SHOULDER},
        {program::PadFaster, XINPUT_GAMEPAD_RIGHT_SHOULDER},
    }};
    for (const auto& [Button, Bit] : Buttons) {
        if ((State.Buttons & Button) != 0) {
            Pad.wButtons |= Bit;
        }
    }
    Pad.sThumbLX = static_cast<SHORT>(State.StickX * 32767);
    Pad.sThumbLY = static_cast<SHORT>(-State.StickY * 32767);
    return Pad;
}

XINPUT_GAMEPAD Holding(WORD Buttons)
{
    XINPUT_GAMEPAD Pad{};
    Pad.wButtons = Buttons;
    return Pad;
}

// The main window with the fake XInput. Left hidden: Windows activates a hidden window as it
// does a shown one, and Wine without a window manager takes seconds to show one.
class PadForm {
public:
    FakeXInput XInput;
    win32::TForm1 Form1{GetModuleHandleW(nullptr), XInput.Reader()};

    bool Activate(HWND Window)
    {
        SetActiveWindow(Window);
        return GetActiveWindow() == Window;
    }

    // A pad plugged in, as Windows tells every top-level window of a device that came.
    void PlugAndSay(std::size_t Slot, XINPUT_GAMEPAD Pad = {})
    {
        XInput.Slots.at(Slot) = Pad;
        SendMessageW(Form1.Handle(), WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
    }
    // The slot holds Pad from now on (nullopt: unplugged); returns once the window read it.
    void Set(std::size_t Slot, std::optional<XINPUT_GAMEPAD> Pad)
    {
        XInput.Slots.at(Slot) = Pad;
        ReadAgain(Slot);
    }
    void ReadAgain(std::size_t Slot)
    {
        const int Before = XInput.Reads.at(Slot);
        EXPECT_TRUE(PumpUntil([&] { return XInput.Reads.at(Slot) > Before; }, 5000))
            << "slot " << Slot << " not read again";
    }
};

class PadsSubject final : public contract::PadsUnderTest {
public:
    PadsSubject() { EXPECT_TRUE(form_.Activate(form_.Form1.Handle())); }

    // Pad n is in slot n.
    void Plug(int Pad) override { form_.PlugAndSay(static_cast<std::size_t>(Pad)); }
    void Unplug(int Pad) override { form_.Set(static_cast<std::size_t>(Pad), std::nullopt); }
    void Hold(int Pad, const program::PadState& State) override
    {
        form_.Set(static_cast<std::size_t>(Pad), ToXInput(State));
    }
    const duel::Duel& Game() override { return form_.Form1.Shared.Game; }
    const duel::TickClock& Clock() override { return form_.Form1.Timer1; }

private:
    PadForm form_;
};

class XInputPads : public ::testing::Test, public PadForm {
protected:
    // Another top-level window, to take the activation from the form.
    HWND Other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                 nullptr, nullptr, nullptr, nullptr);
    ~XInputPads() override { DestroyWindow(Other); }
};

TEST_F(XInputPads, ReadAsTheyStandOnlyWhileTheWindowIsActive)
{
    ASSERT_TRUE(Activate(Other));
    PlugAndSay(0);
    Set(0, Holding(XINPUT_GAMEPAD_START));
    EXPECT_FALSE(Form1.Timer1.Enabled()) << "Start in an inactive window";

    // Pressed while inactive and not read before the window becomes active (the pads are read
    // once a second then): still held then, it is no press.
    Set(0, Holding(0));
    XInput.Slots[0] = Holding(XINPUT_GAMEPAD_START);
    ASSERT_TRUE(Activate(Form1.Handle()));
    ReadAgain(0);
    EXPECT_FALSE(Form1.Timer1.Enabled()) << "Start held from before the activation";
    Set(0, Holding(0));
    Set(0, Holding(XINPUT_GAMEPAD_START));
    EXPECT_TRUE(Form1.Timer1.Enabled());

    // Inactive again mid-game: the pad steers nothing, and the game runs on.
    ASSERT_TRUE(Activate(Other));
    Set(0, Holding(XINPUT_GAMEPAD_DPAD_LEFT));
    EXPECT_EQ(Form1.Shared.Game.RedRider.Heading, duel::hdDown);
    EXPECT_TRUE(Form1.Timer1.Enabled());
}

// Idle costs nothing beyond a look for pads once a second; a pad in play is read at least once
// a frame (16 ms), so that a press held for one is read.
TEST_F(XInputPads, ReadOnceASecondUnlessAPadPlaysInTheActiveWindow)
{
    EXPECT_EQ(Form1.Pads.PollPeriod(), 1000u) << "inactive, no pad";
    ASSERT_TRUE(Activate(Form1.Handle()));
    EXPECT_EQ(Form1.Pads.PollPeriod(), 1000u) << "the title screen, no pad";
    PlugAndSay(1);
    EXPECT_LE(Form1.Pads.PollPeriod(), 16u) << "a pad plays";
    ASSERT_TRUE(Activate(Other));
    EXPECT_EQ(Form1.Pads.PollPeriod(), 1000u) << "a pad, the window inactive";
    ASSERT_TRUE(Activate(Form1.Handle()));
    Set(1, std::nullopt);
    EXPECT_EQ(Form1.Pads.PollPeriod(), 1000u) << "unplugged";

    const win32::TForm1 NoXInput(GetModuleHandleW(nullptr), win32::PadReader{});
    ASSERT_TRUE(Activate(NoXInput.Handle()));
    EXPECT_EQ(NoXInput.Pads.PollPeriod(), 0u) << "no XInput: no timer at all";
}

TEST_F(XInputPads, APadWindowsSaidNothingOfIsFoundByTheScan)
{
    ASSERT_TRUE(Activate(Form1.Handle()));
    XInput.Slots[2] = Holding(0);
    ReadAgain(2);
    Set(2, Holding(XINPUT_GAMEPAD_BACK));
    EXPECT_TRUE(Form1.Timer1.Enabled()) << "Back starts as Start does";
}

TEST_F(XInputPads, EmptySlotsAreReadOnceASecondWhileAPadPlays)
{
    ASSERT_TRUE(Activate(Form1.Handle()));
    PlugAndSay(0);
    const int Before = XInput.Reads[3];
    const ULONGLONG Start = GetTickCount64();
    ASSERT_TRUE(PumpUntil([this] { return XInput.Reads[0] >= 40; }, 10000));
    const auto Seconds = static_cast<int>((GetTickCount64() - Start) / 1000);
    EXPECT_LE(XInput.Reads[3] - Before, Seconds + 1);
}

TEST_F(XInputPads, APressThatLastsOneReadReachesTheRules)
{
    ASSERT_TRUE(Activate(Form1.Handle()));
    PlugAndSay(0);
    XInput.Once[0] = Holding(XINPUT_GAMEPAD_START);
    ReadAgain(0);
    EXPECT_TRUE(Form1.Timer1.Enabled());
    XInput.Once[0] = Holding(XINPUT_GAMEPAD_DPAD_LEFT);
    ReadAgain(0);
    EXPECT_EQ(Form1.Shared.Game.RedRider.Heading, duel::hdLeft);
}

struct StateCase {
    const char* Name;
    XINPUT_GAMEPAD Pad;
    program::PadState Expected;
};

TEST(XInputPadState, XInputsButtonsAndStickAsThePlayersPad)
{
    using namespace program;
    const StateCase Cases[] = {
        {"d-pad",
         {XINPUT_GAMEPAD_DPAD_UP | XINPUT_GAMEPAD_DPAD_RIGHT, 0, 0, 0, 0, 0, 0},
         {PadUp | PadRight, 0, 0}},
        {"Start and Back",
         {XINPUT_GAMEPAD_START | XINPUT_GAMEPAD_BACK, 0, 0, 0, 0, 0, 0},
         {PadStart, 0, 0}},
        {"shoulders",
         {XINPUT_GAMEPAD_LEFT_SHOULDER | XINPUT_GAMEPAD_RIGHT_SHOULDER, 0, 0, 0, 0, 0, 0},
         {PadSlower | PadFaster, 0, 0}},
        {"face buttons, thumbs and triggers do nothing",
         {XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_Y | XINPUT_GAMEPAD_LEFT_THUMB, 255, 255, 0, 0, 0, 0},
         {0, 0, 0}},
        {"stick up and left, all the way", {0, 0, 0, -32768, 32767, 0, 0}, {0, -1, -1}},
        {"stick down and right, all the way", {0, 0, 0, 32767, -32768, 0, 0}, {0, 1, 1}},
        {"right stick does nothing", {0, 0, 0, 0, 0, 32767, 32767}, {0, 0, 0}},
    };
    for (const StateCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const PadState Got = win32::ToPadState(Case.Pad);
        EXPECT_EQ(Got.Buttons, Case.Expected.Buttons);
        EXPECT_FLOAT_EQ(Got.StickX, Case.Expected.StickX);
        EXPECT_FLOAT_EQ(Got.StickY, Case.Expected.StickY);
    }
}

} // namespace

namespace contract {

INSTANTIATE_TEST_SUITE_P(WindowsForm, PadContract,
                         ::testing::Combine(::testing::Values(&Make<PadsSubject, PadsUnderTest>),
                                            AllPadCases()),
                         PadCaseName);

} // namespace contract
