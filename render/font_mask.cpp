/*
 * Draws a text in black on a white Qt image and packs the result into one bit a pixel, in the row
 * layout program::TextMaskView reads.
 */
#include "render/font_mask.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace render {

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
    // QPainter cannot paint on an image without pixels, so an empty text returns here with no
    // Bits.
    if (Mask.Width == 0 || Mask.Height == 0) {
        return Mask;
    }

    QImage Box(Mask.Width, Mask.Height, QImage::Format_RGB32);
    Box.fill(Qt::white);
    QPainter Painter(&Box);
    Painter.setFont(Font);
    Painter.setPen(Qt::black);
    // drawText takes the baseline, not the top: at the ascent, the line's top falls on row 0.
    Painter.drawText(0, Metrics.ascent(), Text);
    Painter.end();

    // Without antialiasing a pixel is either the pen's or untouched.
    const std::int32_t Stride = program::TextMaskView::StrideFor(Mask.Width);
    Mask.Bits.assign(static_cast<std::size_t>(Stride * Mask.Height), 0);
    for (std::int32_t Y = 0; Y < Mask.Height; ++Y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Box.constScanLine(Y));
        for (std::int32_t X = 0; X < Mask.Width; ++X) {
            // The top byte of an RGB32 pixel holds no colour, so it is masked off before the
            // comparison with white. At X = 10 a text pixel sets 0x20 in the row's second byte.
            if ((Row[X] & 0xFFFFFFU) != 0xFFFFFFU) {
                Mask.Bits[static_cast<std::size_t>(Y * Stride + X / 8)] |=
                    static_cast<std::uint8_t>(0x80U >> (X % 8));
            }
        }
    }
    return Mask;
}

} // namespace render
