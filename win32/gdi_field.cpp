#include "win32/gdi_field.h"

#include "program/text_colour.h"
#include "program/text_mask.h"
#include "win32/system_message.h"

#include <algorithm>
#include <cstddef>

namespace win32 {

namespace {

HBITMAP CreateFieldBitmap(HDC Dc)
{
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof Info.bmiHeader;
    Info.bmiHeader.biWidth = duel::FieldSize;
    // Negative: rows top first, as the field counts them.
    Info.bmiHeader.biHeight = -duel::FieldSize;
    Info.bmiHeader.biPlanes = 1;
    // True colour, so that every colour reads back exactly as painted.
    Info.bmiHeader.biBitCount = 32;
    Info.bmiHeader.biCompression = BI_RGB;
    void* Bits = nullptr;
    return CreateDIBSection(Dc, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
}

// The masks one under the other in a monochrome bitmap, their bits inverted: a copy to a
// colour bitmap turns a monochrome 0 into the text colour and a 1 into the background colour.
// Tops receives where each mask starts.
HBITMAP CreateTextsBitmap(std::vector<std::int32_t>& Tops)
{
    std::int32_t Width = 1;
    std::int32_t Height = 0;
    for (const program::PrerenderedText& Text : program::PrerenderedTexts()) {
        Tops.push_back(Height);
        Width = std::max(Width, Text.Mask.Width);
        Height += Text.Mask.Height;
    }
    Height = std::max(Height, 1);
    // A monochrome bitmap's rows start on a 16-bit boundary.
    const auto Stride = static_cast<std::size_t>((Width + 15) / 16 * 2);
    std::vector<std::uint8_t> Bits(Stride * static_cast<std::size_t>(Height), 0xFF);
    std::size_t Row = 0;
    for (const program::PrerenderedText& Text : program::PrerenderedTexts()) {
        const program::TextMaskView& Mask = Text.Mask;
        const auto MaskStride =
            static_cast<std::size_t>(program::TextMaskView::StrideFor(Mask.Width));
        for (std::int32_t Y = 0; Y < Mask.Height; ++Y, ++Row) {
            const std::uint8_t* From = Mask.Bits + static_cast<std::size_t>(Y) * MaskStride;
            std::transform(From, From + MaskStride,
                           Bits.begin() + static_cast<std::ptrdiff_t>(Row * Stride),
                           [](std::uint8_t Byte) { return static_cast<std::uint8_t>(~Byte); });
        }
    }
    return CreateBitmap(Width, Height, 1, 1, Bits.data());
}

} // namespace

GdiField::GdiField()
{
    dc_ = CreateCompatibleDC(nullptr);
    textsDc_ = CreateCompatibleDC(nullptr);
    if (dc_ != nullptr) {
        bitmap_ = CreateFieldBitmap(dc_);
    }
    texts_ = CreateTextsBitmap(textTops_);
    if (dc_ == nullptr || textsDc_ == nullptr || bitmap_ == nullptr || texts_ == nullptr) {
        const DWORD Error = GetLastError();
        DeleteObject(texts_);
        DeleteObject(bitmap_);
        DeleteDC(textsDc_);
        DeleteDC(dc_);
        SetLastError(Error);
        ThrowSystemError("the field's bitmaps");
    }
    previousBitmap_ = SelectObject(dc_, bitmap_);
    previousTexts_ = SelectObject(textsDc_, texts_);
    SetBkColor(dc_, duel::clWhite);
    PatBlt(dc_, 0, 0, duel::FieldSize, duel::FieldSize, WHITENESS);
}

GdiField::~GdiField()
{
    SelectObject(textsDc_, previousTexts_);
    SelectObject(dc_, previousBitmap_);
    DeleteObject(texts_);
    DeleteObject(bitmap_);
    DeleteDC(textsDc_);
    DeleteDC(dc_);
}

void GdiField::NewBlankField()
{
    PatBlt(dc_, 0, 0, duel::FieldSize, duel::FieldSize, WHITENESS);
    Changed(duel::WholeField);
}

void GdiField::PaintPixel(std::int32_t X, std::int32_t Y, duel::TColor Color)
{
    // Windows paints nothing outside the bitmap; nothing is to be shown there either.
    if (!duel::OnField(X, Y)) {
        return;
    }
    SetPixel(dc_, X, Y, Color);
    Changed({X, Y, 1, 1});
}

duel::TColor GdiField::ReadPixel(std::int32_t X, std::int32_t Y) const
{
    return GetPixel(dc_, X, Y);
}

void GdiField::WriteText(std::int32_t X, std::int32_t Y, std::string_view Utf8)
{
    const program::PrerenderedText* Text = program::FindPrerendered(Utf8);
    if (Text == nullptr) {
        return;
    }
    // The texts bitmap holds the build's table in its order.
    const auto Index = static_cast<std::size_t>(Text - program::PrerenderedTexts().data());
    const duel::FieldRect Box = duel::ClipToField(X, Y, Text->Mask.Width, Text->Mask.Height);
    if (Box.Empty()) {
        return;
    }
    // Inside the box both offsets into the mask fit: the subtraction is done in 64 bits.
    const auto FromX = static_cast<int>(std::int64_t{Box.X} - X);
    const auto FromY = static_cast<int>(textTops_[Index] + (std::int64_t{Box.Y} - Y));
    SetTextColor(dc_, program::LegibleTextColour(GetSysColor(COLOR_WINDOWTEXT)));
    BitBlt(dc_, Box.X, Box.Y, Box.Width, Box.Height, textsDc_, FromX, FromY, SRCCOPY);
    Changed(Box);
}

} // namespace win32
