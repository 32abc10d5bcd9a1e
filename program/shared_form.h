#pragma once

#include "duel/field_canvas.h"
#include "duel/game.h"
#include "duel/tick_clock.h"
#include "program/form_settings.h"
#include "program/gamepads.h"
#include "program/title_screen.h"

#include <cstdint>
#include <string_view>

namespace program {

// What a window gives the form behind it, besides its field and its clock.
class FormPlatform {
public:
    // Whether the window is the one the player's keys go to now: pads press keys only then.
    virtual bool IsActive() const = 0;
    // The platform's error box: Message under Caption, with OK alone; the program goes on.
    virtual void ShowErrorBox(std::string_view Caption, std::string_view Message) = 0;

protected:
    FormPlatform() = default;
    FormPlatform(const FormPlatform&) = default;
    FormPlatform& operator=(const FormPlatform&) = default;
    ~FormPlatform() = default;
};

// The form behind every window, free of any toolkit: the duel on the window's field and
// clock, and the pad seats; and what every window does with them. Each window makes one,
// hands it its platform's events, and its pad reader hands it each pad's reading.
class SharedForm {
public:
    SharedForm(duel::FieldCanvas& Field, duel::TickClock& Clock, FormPlatform& Platform)
        : Game(Field, Clock), field_(Field), platform_(Platform)
    {
    }
    SharedForm(const SharedForm&) = delete;
    SharedForm& operator=(const SharedForm&) = delete;

    duel::Duel Game;
    // Which pad plays which player.
    Gamepads Seats;

    // The title screen, painted on the field as it stands (the first field), until Space.
    void ShowTitle() { WriteTitleScreen(field_); }

    // A key went down (a Windows virtual-key code), from the keyboard, a touch control or a
    // pad: the duel gets it. When the clock cannot start, the window's error box shows the
    // platform's message under the program's title, and the rest of the key is skipped.
    void KeyDown(std::uint16_t Key)
    {
        try {
            Game.KeyDown(Key);
        } catch (const duel::ClockError& Error) {
            platform_.ShowErrorBox(Caption, std::string_view(Error.what()));
        }
    }

    // A pad's reading (Pad as Seats.Connect numbered it): the keys it presses go down while
    // the window is active. Otherwise what it holds only counts as held, so that it presses
    // nothing when the window becomes active.
    void PadRead(int Pad, const PadState& Now)
    {
        Seats.Change(Pad, Now, [this](std::uint16_t Key) {
            if (platform_.IsActive()) {
                KeyDown(Key);
            }
        });
    }

    bool IsActive() const { return platform_.IsActive(); }

    void Tick() { Game.Tick(); }

private:
    duel::FieldCanvas& field_;
    FormPlatform& platform_;
};

} // namespace program
