#include "win32/gdi_field.h"

#include "duel/texts.h"
#include "program/form_settings.h"
#include "program/text_colour.h"
#include "win32/system_message.h"
#include "win32/wide_text.h"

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

HFONT CreateFormFont()
{
    LOGFONTW Font{};
    Font.lfHeight = program::FontHeight;
    Font.lfWeight = FW_NORMAL;
    Font.lfCharSet = DEFAULT_CHARSET;
    // Pixels of a text are the text colour or white, never a blend.
    Font.lfQuality = NONANTIALIASED_QUALITY;
    const std::wstring Name = ToWide(program::FontName);
    Name.copy(Font.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&Font);
}

} // namespace

GdiField::GdiField()
{
    dc_ = CreateCompatibleDC(nullptr);
    if (dc_ == nullptr) {
        ThrowSystemError("CreateCompatibleDC");
    }
    bitmap_ = CreateFieldBitmap(dc_);
    font_ = CreateFormFont();
    if (bitmap_ == nullptr || font_ == nullptr) {
        const DWORD Error = GetLastError();
        DeleteObject(bitmap_);
        DeleteObject(font_);
        DeleteDC(dc_);
        SetLastError(Error);
        ThrowSystemError("the field's bitmap");
    }
    previousBitmap_ = SelectObject(dc_, bitmap_);
    previousFont_ = SelectObject(dc_, font_);
    SetBkColor(dc_, duel::clWhite);
    SetBkMode(dc_, OPAQUE);
    text_.reserve(duel::TextBufferBytes);
    PatBlt(dc_, 0, 0, duel::FieldSize, duel::FieldSize, WHITENESS);
}

GdiField::~GdiField()
{
    SelectObject(dc_, previousFont_);
    SelectObject(dc_, previousBitmap_);
    DeleteObject(font_);
    DeleteObject(bitmap_);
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

SIZE GdiField::TextBoxSize(std::string_view Utf8)
{
    ToWide(Utf8, text_);
    SIZE Size{};
    GetTextExtentPoint32W(dc_, text_.data(), static_cast<int>(text_.size()), &Size);
    return Size;
}

void GdiField::WriteText(std::int32_t X, std::int32_t Y, std::string_view Utf8)
{
    const SIZE Size = TextBoxSize(Utf8);
    const duel::FieldRect Box = duel::ClipToField(X, Y, Size.cx, Size.cy);
    if (Box.Empty()) {
        return;
    }
    // The box is white and opaque, and nothing of the text goes past it or the field.
    const RECT Cut{Box.X, Box.Y, Box.X + Box.Width, Box.Y + Box.Height};
    SetTextColor(dc_, program::LegibleTextColour(GetSysColor(COLOR_WINDOWTEXT)));
    ExtTextOutW(dc_, X, Y, ETO_OPAQUE | ETO_CLIPPED, &Cut, text_.data(),
                static_cast<UINT>(text_.size()), nullptr);
    Changed(Box);
}
