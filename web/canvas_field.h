#pragma once

#include "program/text_mask.h"
#include "program/window_field.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace web {

// The field in the module's memory, 290 by 290 pixels laid out as a canvas takes them: each
// pixel the bytes red, green, blue, alpha.
class CanvasField final : public program::WindowField {
public:
    // The size of a text's box before any cut at the edges.
    struct Box {
        std::int32_t Width;
        std::int32_t Height;
    };

    // Blank: the first field.
    CanvasField();

    void NewBlankField() override;
    void PaintPixel(std::int32_t X, std::int32_t Y, duel::TColor Color) override;
    duel::TColor ReadPixel(std::int32_t X, std::int32_t Y) const override;
    void WriteText(std::int32_t X, std::int32_t Y, std::string_view Utf8) override;

    static Box BoxOf(std::string_view Utf8);

    // Row after row, FieldSize by FieldSize.
    const std::uint32_t* Pixels() const { return pixels_.data(); }

    // A TColor (0x00BBGGRR) as the bytes red, green, blue and an opaque alpha in memory.
    static constexpr std::uint32_t ToPixel(duel::TColor Color) { return Color | 0xFF000000U; }

private:
    void PaintMask(std::int32_t X, std::int32_t Y, const program::TextMaskView& Mask);

    std::vector<std::uint32_t> pixels_;
    // The mask of a text the build did not render, drawn with the browser's font; reused.
    std::vector<std::uint8_t> browserTextBits_;
};

} // namespace web
