/*
 * Keeps the field in memory as one colour per pixel, with the texts in a list beside it. Painting
 * marks a row dirty, so that blanking refills only the rows a game has touched. Text buffers
 * circulate between the list and a spare pool, which lets later games reuse their storage.
 */
#include "duel/memory_field.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace duel {
namespace {

// Row by row: (145, 29) is 29 * 290 + 145 = 8555. Callers must clip first, as a negative
// coordinate would turn into a huge index.
constexpr std::size_t Index(std::int32_t X, std::int32_t Y)
{
    return static_cast<std::size_t>(Y) * FieldSize + static_cast<std::size_t>(X);
}

// A game writes at most eight texts (four ends of two lines each) on one field.
constexpr std::size_t ExpectedTexts = 8;

} // namespace

std::int32_t CodePointCount(std::string_view Utf8)
{
    std::int32_t Count = 0;
    for (const char Byte : Utf8) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "ё" is D1 91, and only
        // D1 counts.
        if ((static_cast<unsigned char>(Byte) & 0xC0U) != 0x80U) {
            ++Count;
        }
    }
    return Count;
}

MemoryField::MemoryField()
    : pixels_(Index(0, FieldSize), clWhite), dirtyRows_(static_cast<std::size_t>(FieldSize))
{
    texts_.reserve(ExpectedTexts);
    spare_.reserve(ExpectedTexts);
}

void MemoryField::NewBlankField()
{
    for (std::int32_t Row = 0; Row < FieldSize; ++Row) {
        if (dirtyRows_[static_cast<std::size_t>(Row)]) {
            const auto First = pixels_.begin() + static_cast<std::ptrdiff_t>(Index(0, Row));
            std::fill(First, First + FieldSize, clWhite);
            dirtyRows_[static_cast<std::size_t>(Row)] = 0;
        }
    }
    for (TextRun& Run : texts_) {
        // Staying within the reserved capacity keeps this push from reallocating; surplus buffers
        // are freed by the clear below.
        if (spare_.size() < spare_.capacity()) {
            spare_.push_back(std::move(Run.Text));
        }
    }
    texts_.clear();
}

void MemoryField::PaintPixel(std::int32_t X, std::int32_t Y, TColor Color)
{
    if (OnField(X, Y)) {
        pixels_[Index(X, Y)] = Color;
        dirtyRows_[static_cast<std::size_t>(Y)] = 1;
    }
}

TColor MemoryField::ReadPixel(std::int32_t X, std::int32_t Y) const
{
    return OnField(X, Y) ? pixels_[Index(X, Y)] : CLR_INVALID;
}

void MemoryField::WriteText(std::int32_t X, std::int32_t Y, std::string_view Utf8)
{
    // 64-bit bounds: a box far outside the field must not overflow while being clipped.
    const std::int64_t Width = std::int64_t{GlyphWidth} * CodePointCount(Utf8);
    const std::int64_t Left = std::max<std::int64_t>(X, 0);
    const std::int64_t Top = std::max<std::int64_t>(Y, 0);
    const std::int64_t Right = std::min<std::int64_t>(std::int64_t{X} + Width, FieldSize);
    const std::int64_t Bottom = std::min<std::int64_t>(std::int64_t{Y} + LineHeight, FieldSize);
    for (std::int64_t Row = Top; Row < Bottom; ++Row) {
        for (std::int64_t Column = Left; Column < Right; ++Column) {
            // The box erases trails beneath it, so probes read white there. White needs no dirty
            // mark: a row left unmarked is already white.
            pixels_[Index(static_cast<std::int32_t>(Column), static_cast<std::int32_t>(Row))] =
                clWhite;
        }
    }

    std::string Text;
    if (!spare_.empty()) {
        Text = std::move(spare_.back());
        spare_.pop_back();
    } else {
        // Room for the longest of the game's own texts, so any buffer serves any of them later.
        Text.reserve(64);
    }
    // Assigning into a recycled buffer keeps its capacity, so text that fits allocates nothing.
    Text.assign(Utf8);
    texts_.push_back(TextRun{X, Y, std::move(Text)});
}

} // namespace duel
