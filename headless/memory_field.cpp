#include "headless/memory_field.h"

#include "program/own_texts.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace headless {
namespace {

constexpr std::size_t Index(std::int32_t X, std::int32_t Y)
{
    return static_cast<std::size_t>(Y) * duel::FieldSize + static_cast<std::size_t>(X);
}

// A game writes at most eight texts (four ends of two lines each) on one field.
constexpr std::size_t ExpectedTexts = 8;

// Room for the longest of the program's texts, so any buffer serves any of them later.
constexpr std::size_t LongestOwnText()
{
    std::size_t Longest = 0;
    for (const program::PlacedText& Text : program::OwnTexts) {
        Longest = std::max(Longest, Text.Utf8.size());
    }
    return Longest;
}

} // namespace

std::int32_t CodePointCount(std::string_view Utf8)
{
    std::int32_t Count = 0;
    for (const char Byte : Utf8) {
        if ((static_cast<unsigned char>(Byte) & 0xC0U) != 0x80U) {
            ++Count;
        }
    }
    return Count;
}

MemoryField::MemoryField()
    : pixels_(Index(0, duel::FieldSize), duel::clWhite),
      dirtyRows_(static_cast<std::size_t>(duel::FieldSize))
{
    texts_.reserve(ExpectedTexts);
    spare_.reserve(ExpectedTexts);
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
    for (TextRun& Run : texts_) {
        if (spare_.size() < spare_.capacity()) {
            spare_.push_back(std::move(Run.Text));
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
    const duel::FieldRect Box =
        duel::ClipToField(X, Y, std::int64_t{GlyphWidth} * CodePointCount(Utf8), LineHeight);
    for (std::int32_t Row = Box.Y; Row < Box.Y + Box.Height; ++Row) {
        const auto First = pixels_.begin() + static_cast<std::ptrdiff_t>(Index(Box.X, Row));
        std::fill(First, First + Box.Width, duel::clWhite);
        dirtyRows_[static_cast<std::size_t>(Row)] = 1;
    }

    std::string Text;
    if (!spare_.empty()) {
        Text = std::move(spare_.back());
        spare_.pop_back();
    } else {
        Text.reserve(LongestOwnText());
    }
    Text.assign(Utf8);
    texts_.push_back(TextRun{X, Y, std::move(Text)});
}

} // namespace headless
