/*
 * Gathers changed rectangles in a list of fixed capacity. Add skips a rectangle that one entry
 * already covers, drops the entries the new one covers, then appends it or, once the list is full,
 * widens the last entry to take it in, so no change is lost but unchanged pixels may be included.
 */
#include "web/changed_rects.h"

#include <algorithm>
#include <cstdint>

namespace web {
namespace {

// Shared edges count as covered, so adding an equal rectangle again changes nothing.
constexpr bool Covers(const duel::FieldRect& Outer, const duel::FieldRect& Inner)
{
    return Inner.X >= Outer.X && Inner.Y >= Outer.Y &&
           Inner.X + Inner.Width <= Outer.X + Outer.Width &&
           Inner.Y + Inner.Height <= Outer.Y + Outer.Height;
}

constexpr duel::FieldRect Bounds(const duel::FieldRect& A, const duel::FieldRect& B)
{
    const std::int32_t Left = std::min(A.X, B.X);
    const std::int32_t Top = std::min(A.Y, B.Y);
    const std::int32_t Right = std::max(A.X + A.Width, B.X + B.Width);
    const std::int32_t Bottom = std::max(A.Y + A.Height, B.Y + B.Height);
    // For example {0, 0, 2, 2} and {5, 5, 1, 1} give {0, 0, 6, 6}.
    return {Left, Top, Right - Left, Bottom - Top};
}

} // namespace

void ChangedRects::Add(const duel::FieldRect& Rect)
{
    if (Rect.Empty()) {
        return;
    }
    for (std::size_t I = 0; I < count_; ++I) {
        if (Covers(rects_[I], Rect)) {
            return;
        }
    }
    // Rectangles the new one covers go: a new blank field leaves only itself.
    const auto Kept =
        std::remove_if(rects_.begin(), rects_.begin() + static_cast<std::ptrdiff_t>(count_),
                       [&Rect](const duel::FieldRect& Old) { return Covers(Rect, Old); });
    count_ = static_cast<std::size_t>(Kept - rects_.begin());
    if (count_ < Capacity) {
        rects_[count_++] = Rect;
    } else {
        rects_[Capacity - 1] = Bounds(rects_[Capacity - 1], Rect);
    }
}

} // namespace web
