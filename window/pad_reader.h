#pragma once

#include "program/shared_form.h"
#include "window/timer_clock.h"

#include <QObject>
#include <QTimer>
#include <SDL_gamecontroller.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace window {

// The window's gamepads, read with SDL's game-controller subsystem alone (no SDL window, no
// signal handlers of SDL's) and handed to the window's shared form as each pad's reading.
// Where SDL does not start, nothing is read and the keyboard plays alone, with not a word: a
// player without pads is not to be bothered.
class PadReader : public QObject {
public:
    // When SDL is asked. With no pad playing: on the reader's own timer a few times a second,
    // for a pad plugged in. With one: at the frame rate between games; while a game runs,
    // just before each of its ticks (a press counts at the tick either way), the reader's own
    // timer back at the slow pace, so a game with pads wakes no more often than without. SDL
    // queues every press and release, so none is lost between two reads.
    static constexpr int PlugInterval = 250;
    static constexpr int PlayInterval = 16;

    // Ticks: the clock of the game whose ticks the pads are read before.
    PadReader(program::SharedForm& Form, const TimerClock& Ticks);
    ~PadReader() override;
    PadReader(const PadReader&) = delete;
    PadReader& operator=(const PadReader&) = delete;

    // Whether SDL has started and its pads are read (from the first read on).
    bool Reads() const { return reads_; }
    QTimer& Timer() { return timer_; }
    // Everything SDL has queued, in order.
    void Poll();
    // A tick of the game is due: the pads read first, while one plays.
    void BeforeTick();
    // A tick is done: the one that ended the game brings back the reader's own timer.
    void AfterTick();

private:
    struct Pad {
        SDL_GameController* Controller;
        SDL_JoystickID Instance;
        int Number;                // the seats' number for it
        std::uint32_t Buttons = 0; // SDL's buttons held, a bit each
        std::int16_t StickX = 0;
        std::int16_t StickY = 0;
    };

    bool Start();
    // The reader's own timer, for what the pads and the game are doing now.
    void Schedule();
    void Added(int DeviceIndex);
    void Removed(SDL_JoystickID Instance);
    void Button(SDL_JoystickID Instance, std::uint8_t Which, bool Down);
    void Axis(SDL_JoystickID Instance, std::uint8_t Which, std::int16_t Value);
    void Changed(const Pad& Here);
    Pad* Find(SDL_JoystickID Instance);
    std::uint64_t ModelOf(SDL_GameController* Controller) const;

    struct SdlCalls;

    std::unique_ptr<SdlCalls> sdl_;
    program::SharedForm& form_;
    const TimerClock& ticks_;
    QTimer timer_;
    std::vector<Pad> pads_;
    bool started_ = false;
    bool reads_ = false;
};

} // namespace window
