/*
 * Turns text into a one-bit mask and paints such masks into images. The text is drawn black on
 * white in a scratch image, and each pixel that isn't white becomes a set bit. Painting then gives
 * set bits the pen colour and clear ones the background, so colours are chosen only at that point.
 */
#include "window/text_mask.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

QFont TextMaskFont()
{
    QFont Font(QStringLiteral("DejaVu Sans"));
    Font.setPixelSize(11);
    // Antialiased edges would be greys; full hinting evens the letter spacing at this size.
    Font.setStyleStrategy(QFont::NoAntialias);
    Font.setHintingPreference(QFont::PreferFullHinting);
    return Font;
}

TextMask RenderTextMask(const QFont& Font, const QString& Text)
{
    const QFontMetrics Metrics(Font);
    TextMask Mask;
    Mask.Width = std::max(0, Metrics.horizontalAdvance(Text));
    Mask.Height = std::max(0, Metrics.height());
    // Empty text has no advance and ends here with no bits; painting that mask touches no pixel,
    // as its column range is empty.
    if (Mask.Width == 0 || Mask.Height == 0) {
        return Mask;
    }

    QImage Box(Mask.Width, Mask.Height, QImage::Format_RGB32);
    Box.fill(Qt::white);
    QPainter Painter(&Box);
    Painter.setFont(Font);
    Painter.setPen(Qt::black);
    Painter.drawText(0, Metrics.ascent(), Text);
    Painter.end();

    // Without antialiasing a pixel is either the pen's or untouched.
    const std::int32_t Stride = TextMaskView::StrideFor(Mask.Width);
    Mask.Bits.assign(static_cast<std::size_t>(Stride * Mask.Height), 0);
    for (std::int32_t Y = 0; Y < Mask.Height; ++Y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Box.constScanLine(Y));
        for (std::int32_t X = 0; X < Mask.Width; ++X) {
            // The top byte is alpha, so only the colour bits are compared.
            if ((Row[X] & 0xFFFFFFU) != 0xFFFFFFU) {
                // X = 10 sets 0x20 in the row's second byte, the bit IsSet reads with a shift of
                // 5.
                Mask.Bits[static_cast<std::size_t>(Y * Stride + X / 8)] |=
                    static_cast<std::uint8_t>(0x80U >> (X % 8));
            }
        }
    }
    return Mask;
}

void PaintTextMask(QImage& Image, std::int32_t X, std::int32_t Y, const TextMaskView& Mask,
                   QRgb White, QRgb Pen)
{
    // 64-bit: a box far outside the image must not overflow on its way to the edges.
    const std::int64_t Left = std::max<std::int64_t>(X, 0);
    const std::int64_t Top = std::max<std::int64_t>(Y, 0);
    const std::int64_t Right = std::min<std::int64_t>(std::int64_t{X} + Mask.Width, Image.width());
    const std::int64_t Bottom =
        std::min<std::int64_t>(std::int64_t{Y} + Mask.Height, Image.height());
    for (std::int64_t Row = Top; Row < Bottom; ++Row) {
        // Pixels are written as QRgb, so Image must have a 32-bit format.
        auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(static_cast<int>(Row)));
        const auto MaskY = static_cast<std::int32_t>(Row - Y);
        // With X = -3 and a width of 10, columns 0 to 6 take mask columns 3 to 9.
        for (std::int64_t Column = Left; Column < Right; ++Column) {
            Line[Column] = Mask.IsSet(static_cast<std::int32_t>(Column - X), MaskY) ? Pen : White;
        }
    }
}
