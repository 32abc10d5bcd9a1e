#pragma once

#include <QFont>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <vector>

class QImage;

// A text as the field shows it: a box as wide as the text's advance and as high as a line,
// the text on its baseline at the font's ascent, each pixel text or background. Rows are
// packed eight pixels a byte, the leftmost in the high bit, each row starting on a new byte.
struct TextMaskView {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    const std::uint8_t* Bits = nullptr;

    static constexpr std::int32_t StrideFor(std::int32_t Width) { return (Width + 7) / 8; }
    bool IsSet(std::int32_t X, std::int32_t Y) const
    {
        const std::uint8_t Byte = Bits[Y * StrideFor(Width) + X / 8];
        return ((Byte >> (7 - X % 8)) & 1U) != 0;
    }
};

struct TextMask {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint8_t> Bits;

    TextMaskView View() const { return {Width, Height, Bits.data()}; }
};

// The field's text font: small, proportional, with Cyrillic, and with no grey edge pixels.
QFont TextMaskFont();

// Renders Text with Font into a mask. The build renders the program's own texts with this
// ahead of time, and the field renders any other text with it at run time, so the two agree.
// Needs a QGuiApplication.
TextMask RenderTextMask(const QFont& Font, const QString& Text);

// Paints a mask with its top-left corner at X, Y into Image: the box white, the text pixels in
// Pen, all cut at the image's edges. X and Y may lie anywhere an int reaches.
void PaintTextMask(QImage& Image, std::int32_t X, std::int32_t Y, const TextMaskView& Mask,
                   QRgb White, QRgb Pen);
