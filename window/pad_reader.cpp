#include "window/pad_reader.h"

#include <SDL.h>
#include <dlfcn.h>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace window {

namespace {

constexpr std::uint32_t Held(SDL_GameControllerButton Button)
{
    return 1U << static_cast<unsigned>(Button);
}

// SDL's buttons the game answers, as bits of Pad::Buttons; the menu button (back, view,
// select) starts a game too.
constexpr program::PlatformButton PadButtons[] = {
    {Held(SDL_CONTROLLER_BUTTON_DPAD_UP), program::PadUp},
    {Held(SDL_CONTROLLER_BUTTON_DPAD_DOWN), program::PadDown},
    {Held(SDL_CONTROLLER_BUTTON_DPAD_LEFT), program::PadLeft},
    {Held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), program::PadRight},
    {Held(SDL_CONTROLLER_BUTTON_START), program::PadStart},
    {Held(SDL_CONTROLLER_BUTTON_BACK), program::PadStart},
    {Held(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), program::PadSlower},
    {Held(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), program::PadFaster},
};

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

PadReader::PadReader(program::SharedForm& Form, const TimerClock& Ticks)
    : form_(Form), ticks_(Ticks)
{
    // SDL starts at the first read, well after the window's first paint: its start takes
    // milliseconds (more when its libraries are first loaded).
    connect(&timer_, &QTimer::timeout, this, &PadReader::Poll);
    timer_.start(PlugInterval);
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
    }
    return reads_;
}

bool PadReader::BeforeTick()
{
    if (!reads_ || !form_.Seats.AnyConnected()) {
        return true;
    }
    const std::uint32_t Interval = ticks_.Interval();
    Poll();
    return ticks_.Enabled() && ticks_.Interval() == Interval;
}

void PadReader::AfterTick()
{
    if (reads_) {
        Schedule();
    }
}

void PadReader::Schedule()
{
    int Interval = GameInterval;
    if (!ticks_.Enabled()) {
        Interval = form_.Seats.AnyConnected() ? PlayInterval : PlugInterval;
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
    const int Number = form_.Seats.Connect(ModelOf(Controller));
    pads_.push_back(Pad{Controller, Instance, Number});
    const int Player = form_.Seats.PlayerOf(Number);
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
    form_.Seats.Disconnect(Gone->Number);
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
    form_.PadRead(Here.Number, program::PadState{program::PadButtonsHeld(Here.Buttons, PadButtons),
                                                 program::StickAxis(Here.StickX),
                                                 program::StickAxis(Here.StickY)});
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
// name) and its serial number where it reports one; the seats tell apart pads alike in both.
// (The device path is not used: the kernel may give a pad plugged in again another one.)
std::uint64_t PadReader::ModelOf(SDL_GameController* Controller) const
{
    const SDL_JoystickGUID Guid =
        sdl_->JoystickGetGUID(sdl_->GameControllerGetJoystick(Controller));
    std::string Model(reinterpret_cast<const char*>(Guid.data), sizeof Guid.data);
    if (const char* Serial = sdl_->GameControllerGetSerial(Controller); Serial != nullptr) {
        Model += Serial;
    }
    return std::hash<std::string>{}(Model);
}

} // namespace window
