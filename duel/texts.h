#pragma once

#include <cstdint>
#include <string_view>

namespace duel {

// The result texts a game's end paints over the field (UTF-8).
inline constexpr std::string_view GreenWinsText = "Зелёный Выиграл!";
inline constexpr std::string_view RedWinsText = "Красный Выиграл!";
inline constexpr std::string_view PlayAgainText = "Нажми пробел, чтобы начать заново.";

inline constexpr std::int32_t ResultTextX = 100;
inline constexpr std::int32_t ResultTextY = 145;
inline constexpr std::int32_t PromptTextX = 50;
inline constexpr std::int32_t PromptTextY = 245;

} // namespace duel
