#include "window/image_field.h"

#include "program/text_colour.h"

#include <QGuiApplication>
#include <QPalette>
#include <new>

namespace window {

namespace {

// Format_RGB32 rows of 290 pixels need no padding.
constexpr qsizetype RowBytes = qsizetype{duel::FieldSize} * qsizetype{sizeof(QRgb)};

} // namespace

void ImageField::FirstField()
{
    if (rows_ == nullptr) {
        NewBlankField();
    }
}

QImage ImageField::MakeImage()
{
    return {duel::FieldSize, duel::FieldSize, QImage::Format_RGB32};
}

void ImageField::NewBlankField()
{
    if (image_.isNull()) {
        image_ = make_();
        // QImage says nothing when its memory is refused: it is just null.
        if (image_.isNull()) {
            throw std::bad_alloc();
        }
    }
    image_.fill(ToQRgb(duel::clWhite));
    Q_ASSERT(image_.bytesPerLine() == RowBytes);
    rows_ = image_.constBits();
    Changed(duel::WholeField);
}

void ImageField::PaintPixel(std::int32_t X, std::int32_t Y, duel::TColor Color)
{
    if (!duel::OnField(X, Y)) {
        return;
    }
    FirstField();
    // Row access: no per-pixel format conversion, and a copy someone holds stays as it was.
    uchar* Row = image_.scanLine(Y);
    reinterpret_cast<QRgb*>(Row)[X] = ToQRgb(Color);
    rows_ = Row - Y * RowBytes;
    Changed(duel::FieldRect{X, Y, 1, 1});
}

duel::TColor ImageField::ReadPixel(std::int32_t X, std::int32_t Y) const
{
    if (!duel::OnField(X, Y)) {
        return duel::CLR_INVALID;
    }
    // Before the first field exists, every pixel of it would be white.
    if (rows_ == nullptr) {
        return duel::clWhite;
    }
    return ToTColor(reinterpret_cast<const QRgb*>(rows_ + Y * RowBytes)[X]);
}

void ImageField::WriteText(std::int32_t X, std::int32_t Y, std::string_view Utf8)
{
    if (const program::TextMaskView* Mask = program::FindPrerenderedText(Utf8)) {
        PaintMask(X, Y, *Mask);
    }
}

void ImageField::PaintMask(std::int32_t X, std::int32_t Y, const program::TextMaskView& Mask)
{
    FirstField();
    const QRgb Ink = ToQRgb(program::LegibleTextColour(
        ToTColor(QGuiApplication::palette().color(QPalette::WindowText).rgb())));
    const QRgb White = ToQRgb(duel::clWhite);
    const duel::FieldRect Box = program::PaintTextMask(
        X, Y, Mask, [this, Ink, White](std::int32_t Column, std::int32_t Row, bool IsText) {
            reinterpret_cast<QRgb*>(image_.scanLine(Row))[Column] = IsText ? Ink : White;
        });
    rows_ = image_.constBits();
    if (!Box.Empty()) {
        Changed(Box);
    }
}

} // namespace window
