#pragma once

#include "duel/texts.h"
#include "program/title_screen.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace program {

// A text the program shows, with the place its box's top-left corner goes on the field.
struct PlacedText {
    std::string_view Utf8;
    std::int32_t X;
    std::int32_t Y;
};

// Every text the program ever shows: the title screen's two, then a game end's three. The
// build renders exactly these ahead of time.
inline constexpr std::array<PlacedText, 5> OwnTexts{{
    {TitleText, TitleTextX, TitleTextY},
    {StartPromptText, StartPromptTextX, StartPromptTextY},
    {duel::GreenWinsText, duel::ResultTextX, duel::ResultTextY},
    {duel::RedWinsText, duel::ResultTextX, duel::ResultTextY},
    {duel::PlayAgainText, duel::PromptTextX, duel::PromptTextY},
}};

} // namespace program
