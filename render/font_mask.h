#pragma once

#include "program/text_mask.h"

#include <QFont>
#include <QString>
#include <cstdint>
#include <vector>

namespace render {

// A text rendered with Qt's font into a mask of its own.
struct TextMask {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::vector<std::uint8_t> Bits;

    program::TextMaskView View() const { return {Width, Height, Bits.data()}; }
};

// The field's text font: small, proportional, with Cyrillic, and with no grey edge pixels.
QFont TextMaskFont();

// Renders Text with Font into a mask, its baseline at the font's ascent: how the build renders
// the program's own texts. Needs a QGuiApplication.
TextMask RenderTextMask(const QFont& Font, const QString& Text);

} // namespace render
