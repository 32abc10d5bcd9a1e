#include "window/pad_reader.h"

#include "window/unit1.h"

#include <QEvent>
#include <SDL.h>
#include <algorithm>
#include <dlfcn.h>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace window {

namespace {

struct ButtonBit {
    SDL_GameControllerButton Sdl;
    program::PadButton Pad;
};

// SDL's buttons the game answers; the menu button (back, view, select) starts a game too.
constexpr ButtonBit PadButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, program::PadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, program::PadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, program::PadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, program::PadRight},
    {SDL_CONTROLLER_BUTTON_START, program::PadStart},
    {SDL_CONTROLLER_BUTTON_BACK, program::PadStart},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, program::PadSlower},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, program::PadFaster},
};

float StickFor(std::int16_t Value)
{
    return std::max(-1.0F, static_cast<float>(Value) / SDL_JOYSTICK_AXIS_MAX);
}

struct PlayerColour {
    Uint8 Red, Green, Blue;
};

// The light bar in the player's colour on the field.
constexpr PlayerColour PlayerColours[program::Players] = {{255, 0, 0}, {0, 128, 0}};

} // namespace

// SDL's calls the reader makes. SDL is loaded when the reader starts rather than with the
// program: it brings some thirty libraries (sound among them) that would cost the start and
// the first paint milliseconds and megabytes. Once loaded it stays: libraries it loads may
// leave handlers behind that outlive it. Each call is named as SDL names it, without "SDL_".
#define ZORVENI_SDL_CALLS(Call)                                                                    \
    Call(SetHint) Call(InitSubSystem) Call(QuitSubSystem) Call(PollEvent) Call(GameControllerOpen) \
        Call(GameControllerClose) Call(GameControllerGetJoystick) Call(GameControllerGetSerial)    \
            Call(GameControllerSetPlayerIndex) Call(GameControllerSetLED) Call(JoystickInstanceID) \
                Call(JoystickGetGUID)

struct PadReader::SdlCalls {
#define ZORVENI_SDL_DECLARE(Name) decltype(&SDL_##Name) Name = nullptr;
    ZORVENI_SDL_CALLS(ZORVENI_SDL_DECLARE)
#undef ZORVENI_SDL_DECLARE

    // Null when the library or one of the calls is not there.
    static std::unique_ptr<SdlCalls> Load()
    {
        void* Library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (Library == nullptr) {
            return nullptr;
        }
        auto Calls = std::make_unique<SdlCalls>();
        bool All = true;
#define ZORVENI_SDL_FIND(Name)                                                                     \
    Calls->Name = reinterpret_cast<decltype(&SDL_##Name)>(dlsym(Library, "SDL_" #Name));           \
    All = All && Calls->Name != nullptr;
        ZORVENI_SDL_CALLS(ZORVENI_SDL_FIND)
#undef ZORVENI_SDL_FIND
        return All ? std::move(Calls) : nullptr;
    }
};
#undef ZORVENI_SDL_CALLS

PadReader::PadReader(TForm1& Form) : form_(Form)
{
    // SDL starts at the first read, well after the window's first paint: its start takes
    // milliseconds (more when its libraries are first loaded).
    connect(&timer_, &QTimer::timeout, this, &PadReader::Poll);
    timer_.start(PlugInterval);
    QTimer& Ticks = form_.Timer1.Timer();
    Ticks.installEventFilter(this);
    // After the window's own handler: the tick that ends a game brings the reader's timer back.
    connect(&Ticks, &QTimer::timeout, this, &PadReader::Schedule);
}

bool PadReader::Start()
{
    started_ = true;
    sdl_ = SdlCalls::Load();
    // Ctrl+C ends the program as it would without SDL: SDL would turn it into an event.
    if (sdl_ != nullptr) {
        sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    reads_ = sdl_ != nullptr && sdl_->InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!reads_) {
        timer_.stop();
        form_.Timer1.Timer().removeEventFilter(this);
        disconnect(&form_.Timer1.Timer(), nullptr, this, nullptr);
    }
    return reads_;
}

bool PadReader::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::Timer && reads_) {
        Poll();
    }
    return QObject::eventFilter(Watched, Event);
}

void PadReader::Schedule()
{
    int Interval = PlugInterval;
    if (seats_.AnyConnected()) {
        const QTimer& Ticks = form_.Timer1.Timer();
        if (!Ticks.isActive()) {
            Interval = PlayInterval;
        } else if (Ticks.interval() <= PlugInterval) {
            timer_.stop();
            return;
        }
    }
    if (!timer_.isActive() || timer_.interval() != Interval) {
        timer_.start(Interval);
    }
}

PadReader::~PadReader()
{
    if (!reads_) {
        return;
    }
    for (const Pad& Open : pads_) {
        sdl_->GameControllerClose(Open.Controller);
    }
    sdl_->QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void PadReader::Poll()
{
    if (!started_ && !Start()) {
        return;
    }
    SDL_Event Event;
    while (sdl_->PollEvent(&Event) != 0) {
        switch (Event.type) {
        case SDL_CONTROLLERDEVICEADDED: Added(Event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: Removed(Event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            Button(Event.cbutton.which, Event.cbutton.button, Event.cbutton.state == SDL_PRESSED);
            break;
        case SDL_CONTROLLERAXISMOTION:
            Axis(Event.caxis.which, Event.caxis.axis, Event.caxis.value);
            break;
        default: break;
        }
    }
    Schedule();
}

void PadReader::Added(int DeviceIndex)
{
    SDL_GameController* Controller = sdl_->GameControllerOpen(DeviceIndex);
    if (Controller == nullptr) {
        return;
    }
    const SDL_JoystickID Instance =
        sdl_->JoystickInstanceID(sdl_->GameControllerGetJoystick(Controller));
    // Opened already (SDL counts the opening twice).
    if (Find(Instance) != nullptr) {
        sdl_->GameControllerClose(Controller);
        return;
    }
    const std::uint64_t Identity = IdentityOf(Controller);
    pads_.push_back(Pad{Controller, Instance, Identity});
    const int Player = seats_.Connect(Identity);
    sdl_->GameControllerSetPlayerIndex(Controller, Player);
    if (Player != program::Gamepads::NoPlayer) {
        const PlayerColour& Colour = PlayerColours[static_cast<std::size_t>(Player)];
        sdl_->GameControllerSetLED(Controller, Colour.Red, Colour.Green, Colour.Blue);
    }
}

void PadReader::Removed(SDL_JoystickID Instance)
{
    const Pad* Gone = Find(Instance);
    if (Gone == nullptr) {
        return;
    }
    seats_.Disconnect(Gone->Identity);
    sdl_->GameControllerClose(Gone->Controller);
    pads_.erase(pads_.begin() + (Gone - pads_.data()));
}

void PadReader::Button(SDL_JoystickID Instance, std::uint8_t Which, bool Down)
{
    Pad* Here = Find(Instance);
    if (Here == nullptr || Which >= 32) {
        return;
    }
    const std::uint32_t Bit = 1U << Which;
    Here->Buttons = Down ? Here->Buttons | Bit : Here->Buttons & ~Bit;
    Changed(*Here);
}

void PadReader::Axis(SDL_JoystickID Instance, std::uint8_t Which, std::int16_t Value)
{
    Pad* Here = Find(Instance);
    if (Here == nullptr) {
        return;
    }
    if (Which == SDL_CONTROLLER_AXIS_LEFTX) {
        Here->StickX = Value;
    } else if (Which == SDL_CONTROLLER_AXIS_LEFTY) {
        Here->StickY = Value;
    } else {
        return;
    }
    Changed(*Here);
}

// Each event is a change of its own, so a press and its release read together still press.
void PadReader::Changed(const Pad& Here)
{
    program::PadState State{0, StickFor(Here.StickX), StickFor(Here.StickY)};
    for (const ButtonBit& Button : PadButtons) {
        if ((Here.Buttons & (1U << static_cast<unsigned>(Button.Sdl))) != 0) {
            State.Buttons |= Button.Pad;
        }
    }
    // A pad held while another window is active follows its buttons and presses nothing, so
    // what it holds does not fire when the window becomes active.
    seats_.Change(Here.Identity, State, [this](std::uint16_t Key) {
        if (form_.isActiveWindow()) {
            form_.KeyDown(Key);
        }
    });
}

PadReader::Pad* PadReader::Find(SDL_JoystickID Instance)
{
    for (Pad& Open : pads_) {
        if (Open.Instance == Instance) {
            return &Open;
        }
    }
    return nullptr;
}

// A pad is known across unplugging by its model (SDL's GUID: bus, vendor, product, version,
// name) and its serial number where it reports one. Two pads alike in both are told apart by
// the order they are connected in: the first free of the model's identities is taken, so the
// one unplugged and plugged in again while its twin stays gets its own back. (The device path
// is not used: the kernel may give a pad plugged in again another one.)
std::uint64_t PadReader::IdentityOf(SDL_GameController* Controller) const
{
    const SDL_JoystickGUID Guid =
        sdl_->JoystickGetGUID(sdl_->GameControllerGetJoystick(Controller));
    std::string Model(reinterpret_cast<const char*>(Guid.data), sizeof Guid.data);
    if (const char* Serial = sdl_->GameControllerGetSerial(Controller); Serial != nullptr) {
        Model += Serial;
    }
    const std::uint64_t Hash = std::hash<std::string>{}(Model);
    for (std::uint64_t Twin = 0;; ++Twin) {
        const std::uint64_t Identity = Hash + Twin * 0x9E3779B97F4A7C15U;
        const bool Taken = std::any_of(pads_.begin(), pads_.end(), [Identity](const Pad& Open) {
            return Open.Identity == Identity;
        });
        if (!Taken) {
            return Identity;
        }
    }
}

} // namespace window
