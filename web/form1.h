#pragma once

#include "program/shared_form.h"
#include "web/browser_clock.h"
#include "web/canvas_field.h"
#include "web/changed_rects.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace web {

// The page's window: the field on its canvas, the clock, and the shared form they give the
// duel to; the page's script reads the keys and the pads. After each key, each pad's reading
// and each call of the timer it puts what changed on the canvas, and only that.
class TForm1 : public program::FormPlatform {
public:
    TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    CanvasField Image1;
    BrowserClock Timer1;
    program::SharedForm Shared;
    // The page writes each key's KeyboardEvent.code here (ASCII) before FormKeyDown.
    std::array<char, 32> KeyCode{};
    // The page writes a pad's Gamepad.id here (a byte a character) before FormPadCame.
    std::array<char, 128> PadName{};

    // Runs once, when the page is ready for it.
    void FormCreate();
    // A key went down; true if it is one of the game's own keys.
    bool FormKeyDown(std::string_view Code);
    // A pad the page reads came, known by its Gamepad.id (its make and model): its number for
    // FormPad and FormPadGone, or Gamepads::NoPad.
    int FormPadCame(std::string_view Id);
    // The pad's reading: the standard mapping's buttons pressed (a bit each, by the mapping's
    // numbering) and the left stick. Active says whether the page is the active window for
    // it (shown, no error box over it). Returns its player (0 red, 1 green) or
    // Gamepads::NoPlayer.
    int FormPad(int Pad, std::uint32_t Pressed, float StickX, float StickY, bool Active);
    void FormPadGone(int Pad);
    // A call of the page's timer, owing Due ticks (more than one when the page was hidden).
    void Timer1Timer(std::int32_t Due = 1);

    bool IsActive() const override { return active_; }
    void ShowErrorBox(std::string_view Caption, std::string_view Message) override;

private:
    void ShowChanges();

    // What changed since it was last put on the canvas; at first, the whole field.
    ChangedRects changed_;
    // Whether the page was active at the pad reading in hand.
    bool active_ = false;
};

} // namespace web
