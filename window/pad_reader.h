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
    // When SDL is asked. Between games, on the reader's own timer: a few times a second for a
    // pad plugged in while none plays, at the frame rate while one does. While a game runs,
    // just before each of its ticks while a pad plays (a press counts at the tick either way),
    // and on the reader's own timer once a second with pads or without: a look for a pad
    // plugged in, which wakes a game no more than its ticks do, and the reads again where a
    // refused timer stopped the game between two ticks. SDL queues every press and release,
    // so none is lost between two reads.
    static constexpr int PlugInterval = 250;
    static constexpr int PlayInterval = 16;
    static constexpr int GameInterval = 1000;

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
    // A tick of the game is due: the pads read first, while one plays. False when what they
    // pressed restarted the clock (a new pace, or a timer refused): the tick due is then none,
    // as after a key.
    bool BeforeTick();
    // A tick is done: the reader's own timer as the game now needs it (the first tick of a
    // game slows it, the one that ends a game brings it back).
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
