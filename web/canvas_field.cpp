/*
 * Holds the field as one array of 32-bit pixels, with a list of the texts written on it. Painting
 * goes to the array first and is then reported through Changed as a rectangle, so a reader need
 * fetch only those parts. A text is looked up among the prerendered ones, painted from its mask
 * and then listed by its place.
 */
#include "web/canvas_field.h"

#include "program/text_colour.h"

#include <algorithm>
#include <cstddef>

namespace web {
namespace {

constexpr std::size_t Index(std::int32_t X, std::int32_t Y)
{
    return static_cast<std::size_t>(Y) * duel::FieldSize + static_cast<std::size_t>(X);
}

} // namespace

// Index(0, FieldSize) is one past the last pixel, so it gives the count: 290 * 290 = 84100.
CanvasField::CanvasField() : pixels_(Index(0, duel::FieldSize), ToPixel(duel::clWhite)) {}

void CanvasField::NewBlankField()
{
    std::fill(pixels_.begin(), pixels_.end(), ToPixel(duel::clWhite));
    // An earlier change not yet taken stays flagged, even when there are no texts to remove.
    textsChanged_ = textsChanged_ || textCount_ > 0;
    textCount_ = 0;
    Changed(duel::WholeField);
}

void CanvasField::PaintPixel(std::int32_t X, std::int32_t Y, duel::TColor Color)
{
    if (duel::OnField(X, Y)) {
        pixels_[Index(X, Y)] = ToPixel(Color);
        Changed({X, Y, 1, 1});
    }
}

duel::TColor CanvasField::ReadPixel(std::int32_t X, std::int32_t Y) const
{
    // Drops the alpha that ToPixel added, so the colour compares equal to the one painted.
    return duel::OnField(X, Y) ? pixels_[Index(X, Y)] & 0x00FFFFFFU : duel::CLR_INVALID;
}

void CanvasField::WriteText(std::int32_t X, std::int32_t Y, std::string_view Utf8)
{
    if (const program::PrerenderedText* Text = program::FindPrerendered(Utf8)) {
        PaintMask(X, Y, Text->Mask);
        // The build's view of the text: the caller's need not outlive the call.
        KeepText(X, Y, Text->Utf8);
    }
}

void CanvasField::KeepText(std::int32_t X, std::int32_t Y, std::string_view Utf8)
{
    std::size_t At = 0;
    while (At < textCount_ && (texts_[At].X != X || texts_[At].Y != Y)) {
        ++At;
    }
    // With the list full, a text at a new place is not listed.
    if (At < texts_.size()) {
        texts_[At] = {Utf8, X, Y};
        textCount_ = std::max(textCount_, At + 1);
        textsChanged_ = true;
    }
}

void CanvasField::PaintMask(std::int32_t X, std::int32_t Y, const program::TextMaskView& Mask)
{
    const duel::FieldRect Box = program::PaintTextMask(
        X, Y, Mask, [this](std::int32_t Column, std::int32_t Row, bool Text) {
            pixels_[Index(Column, Row)] =
                ToPixel(Text ? program::DefaultWindowText : duel::clWhite);
        });
    if (!Box.Empty()) {
        Changed(Box);
    }
}

} // namespace web
