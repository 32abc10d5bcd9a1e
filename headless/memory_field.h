#pragma once

#include "duel/field_canvas.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

struct TextRun {
    std::int32_t X, Y;
    std::string Text;

    friend bool operator==(const TextRun&, const TextRun&) = default;
    friend std::ostream& operator<<(std::ostream& Out, const TextRun& Run)
    {
        return Out << "(" << Run.X << ", " << Run.Y << ") \"" << Run.Text << "\"";
    }
};

// The headless field: a 290 by 290 raster in memory. It draws no glyphs; a text is its white
// box (6 pixels a code point, 13 high) plus an entry in Texts().
class MemoryField final : public duel::FieldCanvas {
public:
    static constexpr std::int32_t GlyphWidth = 6;
    static constexpr std::int32_t LineHeight = 13;

    MemoryField();

    void NewBlankField() override;
    void PaintPixel(std::int32_t X, std::int32_t Y, duel::TColor Color) override;
    duel::TColor ReadPixel(std::int32_t X, std::int32_t Y) const override;
    void WriteText(std::int32_t X, std::int32_t Y, std::string_view Utf8) override;

    // The texts written since the last NewBlankField, oldest first.
    const std::vector<TextRun>& Texts() const { return texts_; }

private:
    std::vector<duel::TColor> pixels_;
    // Rows painted since the last blank field: blanking rewrites only those, so a new game
    // costs two rows rather than the whole raster.
    std::vector<std::uint8_t> dirtyRows_;
    std::vector<TextRun> texts_;
    // Buffers of cleared texts, reused so that a game's end allocates nothing once warm.
    std::vector<std::string> spare_;
};

// Number of Unicode code points in UTF-8 text (continuation bytes are not counted).
std::int32_t CodePointCount(std::string_view Utf8);

} // namespace headless
