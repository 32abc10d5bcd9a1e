/*
 * Keeps the field as one array of colours, row after row, with a flag for each row that may differ
 * from white. Painting and text writing set the flags; NewBlankField whitens the flagged rows and
 * clears the flags, so a write that skipped its flag would show through into the next game.
 */
#include "headless/memory_field.h"

#include "program/text_colour.h"
#include "program/text_mask.h"

#include <algorithm>
#include <cstddef>

namespace headless {
namespace {

constexpr std::size_t Index(std::int32_t X, std::int32_t Y)
{
    // With rows of 290, (3, 2) is 2 * 290 + 3 = 583. Callers must pass a point on the field: a
    // negative coordinate would turn into a huge index.
    return static_cast<std::size_t>(Y) * duel::FieldSize + static_cast<std::size_t>(X);
}

// A game writes at most eight texts (four ends of two lines each) on one field.
constexpr std::size_t ExpectedTexts = 8;

} // namespace

MemoryField::MemoryField()
    : pixels_(Index(0, duel::FieldSize), duel::clWhite),
      dirtyRows_(static_cast<std::size_t>(duel::FieldSize))
{
    texts_.reserve(ExpectedTexts);
}

void MemoryField::NewBlankField()
{
    for (std::int32_t Row = 0; Row < duel::FieldSize; ++Row) {
        if (dirtyRows_[static_cast<std::size_t>(Row)]) {
            const auto First = pixels_.begin() + static_cast<std::ptrdiff_t>(Index(0, Row));
            std::fill(First, First + duel::FieldSize, duel::clWhite);
            dirtyRows_[static_cast<std::size_t>(Row)] = 0;
        }
    }
    texts_.clear();
}

void MemoryField::PaintPixel(std::int32_t X, std::int32_t Y, duel::TColor Color)
{
    if (duel::OnField(X, Y)) {
        pixels_[Index(X, Y)] = Color;
        dirtyRows_[static_cast<std::size_t>(Y)] = 1;
    }
}

duel::TColor MemoryField::ReadPixel(std::int32_t X, std::int32_t Y) const
{
    return duel::OnField(X, Y) ? pixels_[Index(X, Y)] : duel::CLR_INVALID;
}

void MemoryField::WriteText(std::int32_t X, std::int32_t Y, std::string_view Utf8)
{
    const program::PrerenderedText* Text = program::FindPrerendered(Utf8);
    if (Text == nullptr) {
        return;
    }
    // The callback indexes without a test of its own, relying on PaintTextMask to visit only
    // pixels on the field.
    const duel::FieldRect Box = program::PaintTextMask(
        X, Y, Text->Mask, [this](std::int32_t Column, std::int32_t Row, bool IsText) {
            pixels_[Index(Column, Row)] = IsText ? program::DefaultWindowText : duel::clWhite;
        });
    for (std::int32_t Row = Box.Y; Row < Box.Y + Box.Height; ++Row) {
        dirtyRows_[static_cast<std::size_t>(Row)] = 1;
    }
    texts_.push_back(TextRun{X, Y, Text->Utf8});
}

} // namespace headless
