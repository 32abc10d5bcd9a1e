#pragma once

#include "duel/game.h"
#include "duel/tick_clock.h"
#include "program/form_settings.h"

#include <cstdint>
#include <string_view>

namespace program {

// A key went down in the main window (a Windows virtual-key code): the duel gets it. When the
// clock cannot start, ShowErrorBox(Caption, Message) shows the platform's error box with its
// message under the program's title, and the rest of the key is skipped; the program goes on.
template <class ErrorBox>
void KeyDownOrErrorBox(duel::Duel& Game, std::uint16_t Key, ErrorBox&& ShowErrorBox)
{
    try {
        Game.KeyDown(Key);
    } catch (const duel::ClockError& Error) {
        ShowErrorBox(Caption, std::string_view(Error.what()));
    }
}

} // namespace program
