#pragma once

#include "duel/game.h"
#include "web/browser_clock.h"
#include "web/canvas_field.h"
#include "web/changed_rects.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace web {

// The page's window: the field on its canvas, the clock, and the duel they drive. After each
// key and each call of the timer it puts what changed on the canvas, and only that.
class TForm1 {
public:
    TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    CanvasField Image1;
    BrowserClock Timer1;
    duel::Duel Game;
    // The page writes each key's KeyboardEvent.code here (ASCII) before FormKeyDown.
    std::array<char, 32> KeyCode{};

    // Runs once, when the page is ready for it.
    void FormCreate();
    // A key went down; true if it is one of the game's own keys.
    bool FormKeyDown(std::string_view Code);
    // A call of the page's timer, owing Due ticks (more than one when the page was hidden).
    void Timer1Timer(std::int32_t Due = 1);
    void ShowTitle();

private:
    void ShowChanges();

    // What changed since it was last put on the canvas; at first, the whole field.
    ChangedRects changed_;
};

} // namespace web
