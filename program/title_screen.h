#pragma once

#include "duel/field_canvas.h"
#include "duel/texts.h"

#include <cstdint>
#include <string_view>

// The texts the window opens with, painted on the first field until Space (UTF-8).
namespace program {

inline constexpr std::string_view TitleText = "ИГРА ЗОРВЕНИ";
inline constexpr std::int32_t TitleTextX = 110;
inline constexpr std::int32_t TitleTextY = 50;

// On the prompt line, where a game's end later asks to start again.
inline constexpr std::string_view StartPromptText = "Нажми пробел, чтобы начать игру.";
inline constexpr std::int32_t StartPromptTextX = duel::PromptTextX;
inline constexpr std::int32_t StartPromptTextY = duel::PromptTextY;

// Paints the title screen: both texts on the field as it stands (the first field).
inline void WriteTitleScreen(duel::FieldCanvas& Field)
{
    Field.WriteText(TitleTextX, TitleTextY, TitleText);
    Field.WriteText(StartPromptTextX, StartPromptTextY, StartPromptText);
}

} // namespace program
