#pragma once

#include "program/gamepads.h"

#include <QObject>
#include <QTimer>
#include <SDL_gamecontroller.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace window {

class TForm1;

// The window's gamepads, read with SDL's game-controller subsystem alone (no SDL window, no
// signal handlers of SDL's) on a timer beside Qt's event loop. Each change of a pad goes
// through the shared pad seats, and the keys they press go into the window's own key path
// while the window is the active one. Where SDL does not start, nothing is read and the
// keyboard plays alone, with not a word: a player without pads is not to be bothered.
class PadReader : public QObject {
public:
    // When SDL is asked. With no pad playing: a few times a second, for a pad plugged in. With
    // one: at the frame rate between games; while a game runs, just before each of its ticks
    // (a press counts at the tick either way) and no less often than with no pad, so the game
    // costs no more wake-ups than with the keyboard. SDL queues every press and release, so
    // none is lost between two reads.
    static constexpr int PlugInterval = 250;
    static constexpr int PlayInterval = 16;

    explicit PadReader(TForm1& Form);
    ~PadReader() override;
    PadReader(const PadReader&) = delete;
    PadReader& operator=(const PadReader&) = delete;

    // Whether SDL has started and its pads are read (from the first read on).
    bool Reads() const { return reads_; }
    QTimer& Timer() { return timer_; }
    // Everything SDL has queued, in order.
    void Poll();

protected:
    // The window's tick timer, about to tick.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    struct Pad {
        SDL_GameController* Controller;
        SDL_JoystickID Instance;
        std::uint64_t Identity;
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
    std::uint64_t IdentityOf(SDL_GameController* Controller) const;

    struct SdlCalls;

    std::unique_ptr<SdlCalls> sdl_;
    TForm1& form_;
    QTimer timer_;
    program::Gamepads seats_;
    std::vector<Pad> pads_;
    bool started_ = false;
    bool reads_ = false;
};

} // namespace window
