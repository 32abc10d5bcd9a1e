#include "window/image_field.h"

#include "program/text_colour.h"
#include "window/prerendered_texts.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStringDecoder>
#include <algorithm>

namespace {

constexpr QRect FieldRect{0, 0, duel::FieldSize, duel::FieldSize};
// Format_RGB32 rows of 290 pixels need no padding.
constexpr qsizetype RowBytes = qsizetype{duel::FieldSize} * qsizetype{sizeof(QRgb)};

// The longest text the duel writes is well under this; longer ones just grow the buffer.
constexpr qsizetype TextCapacity = 64;

} // namespace

QFont ImageField::TextFont()
{
    return TextMaskFont();
}

void ImageField::FirstField()
{
    if (rows_ == nullptr) {
        NewBlankField();
    }
}

void ImageField::NewBlankField()
{
    if (image_.isNull()) {
        image_ = QImage(duel::FieldSize, duel::FieldSize, QImage::Format_RGB32);
    }
    image_.fill(ToQRgb(duel::clWhite));
    Q_ASSERT(image_.bytesPerLine() == RowBytes);
    rows_ = image_.constBits();
    Changed(FieldRect);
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
    Changed(QRect(X, Y, 1, 1));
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
    if (const TextMaskView* Mask = FindPrerenderedText(Utf8)) {
        PaintMask(X, Y, *Mask);
    } else {
        WriteTextWithFont(X, Y, Utf8);
    }
}

void ImageField::WriteTextWithFont(std::int32_t X, std::int32_t Y, std::string_view Utf8)
{
    if (!font_) {
        font_ = TextFont();
        text_.reserve(TextCapacity);
    }
    // Each text is decoded on its own: a cut sequence at its end becomes a replacement
    // character of its own and nothing of it reaches the next text.
    QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QByteArrayView Bytes(Utf8.data(), static_cast<qsizetype>(Utf8.size()));
    text_.resize(Decoder.requiredSpace(Bytes.size()));
    const QChar* End = Decoder.appendToBuffer(text_.data(), Bytes);
    text_.truncate(End - text_.constData());

    const TextMask Mask = RenderTextMask(*font_, text_);
    PaintMask(X, Y, Mask.View());
}

void ImageField::PaintMask(std::int32_t X, std::int32_t Y, const TextMaskView& Mask)
{
    FirstField();
    // 64-bit first: a box far outside the field must not overflow on its way to a QRect.
    if (X >= duel::FieldSize || Y >= duel::FieldSize || std::int64_t{X} + Mask.Width <= 0 ||
        std::int64_t{Y} + Mask.Height <= 0) {
        return;
    }

    const duel::TColor Pen = program::TextColourOnWhite(
        ToTColor(QGuiApplication::palette().color(QPalette::WindowText).rgb()));
    PaintTextMask(image_, X, Y, Mask, ToQRgb(duel::clWhite), ToQRgb(Pen));
    rows_ = image_.constBits();
    Changed(QRect(X, Y, Mask.Width, Mask.Height) & FieldRect);
}
