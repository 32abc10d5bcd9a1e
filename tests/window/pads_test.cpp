// The window's gamepads, in window_contract_test: SDL's virtual pads, attached in this
// process, go through SDL's mapping and events as real pads do, and the window's own pad reader
// reads them on its timer and before the game's ticks. The pad cases every window plays, then what
// is the Linux window's own: the window inactive, taps of one frame, the pads' lights, a pad known
// again, unplugging in the middle of a game.
#include "duel/key_codes.h"
#include "pad_contract.h"
#include "program/tick_timer.h"
#include "subjects.h"
#include "window/unit1.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <SDL.h>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace program;

// What a virtual pad was asked to show.
struct Lights {
    int PlayerIndex = -2;
    int LedCalls = 0;
    std::array<int, 3> Led{};
};

// Three pads: the first two the same model (two pads alike, as a couch's often are), told
// apart by the order they come in; the third another model.
constexpr std::array<Uint16, 3> Products{0x0101, 0x0101, 0x0202};

// The SDL buttons each of PadButton's bits is held with.
constexpr std::array<SDL_GameControllerButton, 7> ButtonsHeld{
    SDL_CONTROLLER_BUTTON_DPAD_UP,      SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_START,        SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};

// SDL's queue emptied by the reader's own timer (the same thread: once it is empty, what the
// reader took from it has been handled).
bool ReaderReadAll()
{
    return QTest::qWaitFor([] { return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_FALSE; },
                           5000);
}

// The real window, shown and active, its pad reader, and up to three virtual pads.
class PadsSubject final : public contract::PadsUnderTest {
public:
    PadsSubject()
    {
        form_.show();
        form_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form_));
        EXPECT_TRUE(QTest::qWaitFor([this] { return form_.Pads.Reads(); }));
    }
    ~PadsSubject() override
    {
        for (int Pad = 0; Pad < static_cast<int>(pads_.size()); ++Pad) {
            if (pads_[static_cast<std::size_t>(Pad)].Joystick != nullptr) {
                Unplug(Pad);
            }
        }
    }
    PadsSubject(const PadsSubject&) = delete;
    PadsSubject& operator=(const PadsSubject&) = delete;

    void Plug(int Pad) override
    {
        VirtualPad& Here = pads_.at(static_cast<std::size_t>(Pad));
        SDL_VirtualJoystickDesc Desc{};
        Desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        Desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        Desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        Desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        Desc.vendor_id = 0x5a0e;
        Desc.product_id = Products.at(static_cast<std::size_t>(Pad));
        Desc.name = "Zorveni test pad";
        Desc.userdata = &Here.Shown;
        Desc.SetPlayerIndex = [](void* Shown, int Index) {
            static_cast<Lights*>(Shown)->PlayerIndex = Index;
        };
        Desc.SetLED = [](void* Shown, Uint8 Red, Uint8 Green, Uint8 Blue) {
            auto* Seen = static_cast<Lights*>(Shown);
            ++Seen->LedCalls;
            Seen->Led = {Red, Green, Blue};
            return 0;
        };
        Here.Shown = {};
        const int Index = SDL_JoystickAttachVirtualEx(&Desc);
        ASSERT_GE(Index, 0) << SDL_GetError();
        Here.Joystick = SDL_JoystickOpen(Index);
        ASSERT_NE(Here.Joystick, nullptr) << SDL_GetError();
        EXPECT_TRUE(ReaderReadAll());
    }

    void Unplug(int Pad) override
    {
        VirtualPad& Here = pads_.at(static_cast<std::size_t>(Pad));
        const SDL_JoystickID Instance = SDL_JoystickInstanceID(Here.Joystick);
        SDL_JoystickClose(Here.Joystick);
        Here.Joystick = nullptr;
        for (int Index = 0; Index < SDL_NumJoysticks(); ++Index) {
            if (SDL_JoystickGetDeviceInstanceID(Index) == Instance) {
                EXPECT_EQ(SDL_JoystickDetachVirtual(Index), 0) << SDL_GetError();
            }
        }
        EXPECT_TRUE(ReaderReadAll());
    }

    void Hold(int Pad, const PadState& State) override
    {
        Set(Pad, State);
        EXPECT_TRUE(ReaderReadAll());
    }

    // The pad's new state as its driver hands it to SDL, not read yet.
    void Set(int Pad, const PadState& State)
    {
        SDL_Joystick* Joystick = pads_.at(static_cast<std::size_t>(Pad)).Joystick;
        for (std::size_t Bit = 0; Bit < ButtonsHeld.size(); ++Bit) {
            const bool Down = (State.Buttons & (1U << Bit)) != 0;
            SDL_JoystickSetVirtualButton(Joystick, ButtonsHeld[Bit], Down ? 1 : 0);
        }
        SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_LEFTX, Axis(State.StickX));
        SDL_JoystickSetVirtualAxis(Joystick, SDL_CONTROLLER_AXIS_LEFTY, Axis(State.StickY));
        SDL_JoystickUpdate();
    }

    const duel::Duel& Game() override { return form_.Shared.Game; }
    const duel::TickClock& Clock() override { return form_.Timer1; }
    window::TForm1& Form() { return form_; }
    const Lights& ShownBy(int Pad) const { return pads_.at(static_cast<std::size_t>(Pad)).Shown; }

private:
    struct VirtualPad {
        SDL_Joystick* Joystick = nullptr;
        Lights Shown;
    };

    static Sint16 Axis(float Stick) { return static_cast<Sint16>(Stick * SDL_JOYSTICK_AXIS_MAX); }

    window::TForm1 form_;
    std::array<VirtualPad, 3> pads_{};
};

PadState Held(std::uint16_t Buttons)
{
    return PadState{Buttons, 0.0F, 0.0F};
}

// The tests' own hold on SDL keeps their virtual pads across the readers that come and go.
class SdlHold : public ::testing::Environment {
public:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }
};

[[maybe_unused]] const ::testing::Environment* const Sdl =
    ::testing::AddGlobalTestEnvironment(new SdlHold);

class WindowPads : public ::testing::Test {
protected:
    void Start()
    {
        Pads.Plug(0);
        Pads.Plug(1);
        Pads.Hold(0, Held(PadStart));
        Pads.Hold(0, Held(0));
        ASSERT_TRUE(Pads.Clock().Enabled());
        // At 64 ms a step the riders, head-on, meet only after seconds.
        for (int Slower = 0; Slower < 6; ++Slower) {
            Pads.Form().Shared.KeyDown(duel::VK_SUBTRACT);
        }
    }

    PadsSubject Pads;
};

// A pad held while another window is active presses nothing, then or when the window is
// active again; what is pressed after that plays.
TEST_F(WindowPads, PressNothingWhileTheWindowIsInactive)
{
    Start();
    const std::uint32_t Interval = Pads.Clock().Interval();
    QWidget Other;
    Other.show();
    Other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Other));
    ASSERT_FALSE(Pads.Form().isActiveWindow());

    Pads.Hold(0, Held(PadSlower | PadLeft));
    EXPECT_EQ(Pads.Clock().Interval(), Interval);
    EXPECT_EQ(Pads.Game().RedRider.Heading, duel::hdDown);

    Pads.Form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Pads.Form()));
    Pads.Hold(0, Held(PadSlower | PadLeft | PadFaster));
    Pads.Hold(1, Held(PadRight));
    EXPECT_EQ(Pads.Clock().Interval(), Interval / 2);
    EXPECT_EQ(Pads.Game().RedRider.Heading, duel::hdDown);
    EXPECT_EQ(Pads.Game().GreenRider.Heading, duel::hdRight);
}

// A press and its release both queued before the reader looks still press, and presses
// queued together reach the rules in order (left, then up: up is no turn back from left).
TEST_F(WindowPads, TapsOfOneFrameReachTheRulesInOrder)
{
    Start();
    Pads.Set(0, Held(PadLeft));
    Pads.Set(0, Held(0));
    Pads.Set(0, Held(PadUp));
    Pads.Set(0, Held(0));
    ASSERT_TRUE(ReaderReadAll());
    EXPECT_EQ(Pads.Game().RedRider.Heading, duel::hdUp);
}

// Each pad shows its player: the player's number and the light in the field's colour; the
// third pad no player. A pad back shows its player again.
TEST_F(WindowPads, PadsShowTheirPlayers)
{
    Pads.Plug(0);
    Pads.Plug(1);
    Pads.Plug(2);
    EXPECT_EQ(Pads.ShownBy(0).PlayerIndex, 0);
    EXPECT_EQ(Pads.ShownBy(0).Led, (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Pads.ShownBy(1).PlayerIndex, 1);
    EXPECT_EQ(Pads.ShownBy(1).Led, (std::array<int, 3>{0, 128, 0}));
    EXPECT_EQ(Pads.ShownBy(2).PlayerIndex, -1);
    EXPECT_EQ(Pads.ShownBy(2).LedCalls, 0);

    Pads.Unplug(0);
    Pads.Plug(0);
    EXPECT_EQ(Pads.ShownBy(0).PlayerIndex, 0);
    EXPECT_EQ(Pads.ShownBy(0).Led, (std::array<int, 3>{255, 0, 0}));
}

// While a game runs the pads are read at its ticks; after the tick that ends it, still: Start
// starts the next game.
TEST_F(WindowPads, StartAfterAGameEndedStartsTheNext)
{
    Pads.Plug(0);
    Pads.Hold(0, Held(PadStart));
    Pads.Hold(0, Held(0));
    // Head-on at full speed.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Pads.Clock().Enabled(); }, 20000));
    Pads.Hold(0, Held(PadStart));
    EXPECT_TRUE(Pads.Clock().Enabled());
}

// SDL is read before a tick only while a pad plays, so a game without pads pays no read a
// tick; the reader's own timer is slow while a game runs, with pads as without, and back at
// the frame rate the moment a game ends.
TEST_F(WindowPads, ReadBeforeTicksOnlyWhileAPadPlays)
{
    window::TForm1& Form = Pads.Form();
    const QTimer& Own = Form.Pads.Timer();
    Form.Shared.KeyDown(duel::VK_SPACE);
    Form.Timer1.Timer().stop(); // ticks from here only
    SDL_Event Mark{};
    Mark.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&Mark), 1) << SDL_GetError();
    Form.Timer1Timer();
    EXPECT_EQ(SDL_HasEvent(SDL_USEREVENT), SDL_TRUE) << "read at a tick with no pad";
    EXPECT_EQ(Own.interval(), window::PadReader::GameInterval);
    ASSERT_TRUE(ReaderReadAll());

    Pads.Plug(0);
    EXPECT_EQ(Own.interval(), window::PadReader::GameInterval) << "a game runs";
    ASSERT_EQ(SDL_PushEvent(&Mark), 1) << SDL_GetError();
    Form.Timer1Timer();
    EXPECT_EQ(SDL_HasEvent(SDL_USEREVENT), SDL_FALSE) << "not read at a tick with a pad";

    // Red one step from its goal: this tick ends the game.
    Form.Shared.Game.RedRider = {145, duel::RedGoalRow - 1, duel::hdDown, 0, 0};
    Form.Timer1Timer();
    ASSERT_FALSE(Form.Timer1.Enabled());
    EXPECT_TRUE(Own.isActive());
    EXPECT_EQ(Own.interval(), window::PadReader::PlayInterval) << "between games";

    Pads.Unplug(0);
    EXPECT_EQ(Own.interval(), window::PadReader::PlugInterval) << "no pad";
}

// A press read just before a tick that gives the clock a new pace starts its period afresh,
// as a key between two ticks does: the tick that was due is none.
TEST_F(WindowPads, APaceReadBeforeATickLeavesThatTickOut)
{
    Start();
    window::TForm1& Form = Pads.Form();
    const std::uint32_t Interval = Form.Timer1.Interval();
    const duel::TRider Red = Form.Shared.Game.RedRider;
    Pads.Set(0, Held(PadSlower));
    Form.Timer1Timer();
    EXPECT_EQ(Form.Timer1.Interval(), Interval * 2);
    EXPECT_EQ(Form.Shared.Game.RedRider, Red);
    EXPECT_TRUE(Form.Timer1.Enabled());
    Form.Timer1Timer();
    EXPECT_EQ(Form.Shared.Game.RedRider.Y, Red.Y + 1);
}

// Start with no timer to be had: the window's error box, as for the Space key, and the program
// goes on.
TEST_F(WindowPads, StartWithTheTimerRefusedShowsTheErrorBox)
{
    Pads.Plug(0);
    QTimer& Ticks = Pads.Form().Timer1.Timer();
    // Qt starts no timer for an object that lives in no thread.
    Ticks.moveToThread(nullptr);
    std::vector<QString> Boxes;
    QTimer Answer;
    QObject::connect(&Answer, &QTimer::timeout, [&Boxes] {
        if (auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Boxes.push_back(Box->text());
            Box->button(QMessageBox::Ok)->click();
        }
    });
    Answer.start(10);
    Pads.Hold(0, Held(PadStart));
    Answer.stop();
    Ticks.moveToThread(QThread::currentThread());
    const std::string_view Refused = program::NoTimerMessage;
    EXPECT_EQ(Boxes, std::vector<QString>{QString::fromUtf8(
                         Refused.data(), static_cast<qsizetype>(Refused.size()))});
    EXPECT_FALSE(Pads.Clock().Enabled());
}

// A pad is known by what it is, not by when SDL saw it: back after both pads left, it plays
// the player it played.
TEST_F(WindowPads, PadBackAfterBothLeftPlaysItsPlayer)
{
    Pads.Plug(0);
    Pads.Plug(2);
    Pads.Unplug(0);
    Pads.Unplug(2);
    Pads.Plug(2);
    EXPECT_EQ(Pads.ShownBy(2).PlayerIndex, 1);
    EXPECT_EQ(Pads.ShownBy(2).Led, (std::array<int, 3>{0, 128, 0}));
    Pads.Hold(2, Held(PadStart));
    Pads.Hold(2, Held(PadLeft));
    EXPECT_EQ(Pads.Game().RedRider.Heading, duel::hdDown);
    EXPECT_EQ(Pads.Game().GreenRider.Heading, duel::hdLeft);
}

// Unplugged while it steers, in a running game: the game goes on tick after tick, the rider
// of the pad gone keeps its heading, and the other pad still steers.
TEST_F(WindowPads, UnpluggedMidGameTheRiderRunsOn)
{
    Start();
    Pads.Hold(0, Held(PadLeft));
    Pads.Unplug(0);
    const int Steps = Pads.Game().RedRider.X;
    ASSERT_TRUE(QTest::qWaitFor([this, Steps] { return Pads.Game().RedRider.X <= Steps - 3; }));
    EXPECT_TRUE(Pads.Clock().Enabled());
    EXPECT_EQ(Pads.Game().RedRider.Heading, duel::hdLeft);
    Pads.Hold(1, Held(PadLeft));
    EXPECT_EQ(Pads.Game().GreenRider.Heading, duel::hdLeft);
}

} // namespace

namespace contract {

INSTANTIATE_TEST_SUITE_P(QtForm, PadContract,
                         ::testing::Combine(::testing::Values(&Make<PadsSubject, PadsUnderTest>),
                                            AllPadCases()),
                         PadCaseName);

} // namespace contract
