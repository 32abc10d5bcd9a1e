#pragma once

#include "duel/field_canvas.h"

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

namespace headless {

// A text the field wrote: where, and which of the program's own texts.
struct TextRun {
    std::int32_t X, Y;
    std::string_view Text;

    friend bool operator==(const TextRun&, const TextRun&) = default;
    friend std::ostream& operator<<(std::ostream& Out, const TextRun& Run)
    {
        return Out << "(" << Run.X << ", " << Run.Y << ") \"" << Run.Text << "\"";
    }
};

// The headless field: a 290 by 290 raster in memory that writes the program's texts as every
// window does, from the masks the build rendered, in the default scheme's window-text colour,
// so that what runs on it is the game as it ships. It also keeps a record of those texts.
class MemoryField final : public duel::FieldCanvas {
public:
    MemoryField();

    void NewBlankField() override;
    void PaintPixel(std::int32_t X, std::int32_t Y, duel::TColor Color) override;
    duel::TColor ReadPixel(std::int32_t X, std::int32_t Y) const override;
    // Only the program's own texts exist here, as in every window; any other is not written.
    void WriteText(std::int32_t X, std::int32_t Y, std::string_view Utf8) override;

    // The texts written since the last NewBlankField, oldest first.
    const std::vector<TextRun>& Texts() const { return texts_; }

private:
    std::vector<duel::TColor> pixels_;
    // Rows painted since the last blank field: blanking rewrites only those, so a new game
    // costs two rows rather than the whole raster.
    std::vector<std::uint8_t> dirtyRows_;
    // Views of the build's own copies of the texts: keeping one allocates nothing.
    std::vector<TextRun> texts_;
};

} // namespace headless
