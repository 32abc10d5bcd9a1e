#pragma once

#include <cstdint>
#include <string_view>

// The texts the window opens with, painted on the first field until Space (UTF-8).
inline constexpr std::string_view TitleText = "ИГРА ЗОРВЕНИ";
inline constexpr std::int32_t TitleTextX = 110;
inline constexpr std::int32_t TitleTextY = 50;

inline constexpr std::string_view StartPromptText = "Нажми пробел, чтобы начать игру.";
inline constexpr std::int32_t StartPromptTextX = 50;
inline constexpr std::int32_t StartPromptTextY = 245;
