#pragma once

#include "duel/field.h"

#include <array>
#include <cstddef>
#include <span>

namespace web {

// The parts of the field changed since they were last put on the canvas. A few rectangles,
// held without allocating: a tick adds two pixels, a game's end a few text boxes. Should they
// ever run out, the last one grows to cover the new one.
class ChangedRects {
public:
    static constexpr std::size_t Capacity = 8;

    void Add(const duel::FieldRect& Rect);
    std::span<const duel::FieldRect> Rects() const { return {rects_.data(), count_}; }
    void Clear() { count_ = 0; }

private:
    std::array<duel::FieldRect, Capacity> rects_{};
    std::size_t count_ = 0;
};

} // namespace web
