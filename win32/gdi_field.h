#pragma once

#include "program/window_field.h"
#include "win32/windows_api.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace win32 {

// The field on a real raster: a 290 by 290 bitmap in a memory device context, painted and
// read with the pixel calls of Windows. Windows already answers CLR_INVALID for a read outside
// the bitmap and ignores a paint there. The texts are the masks the build rendered, the same
// pixels every platform shows: no font of the system's is asked for.
class GdiField final : public program::WindowField {
public:
    // A white field. Throws std::runtime_error with the system's message when Windows has no
    // room for the bitmaps.
    GdiField();
    ~GdiField() override;

    void NewBlankField() override;
    void PaintPixel(std::int32_t X, std::int32_t Y, duel::TColor Color) override;
    duel::TColor ReadPixel(std::int32_t X, std::int32_t Y) const override;
    // Only the program's own texts exist here (the build rendered them); any other text is
    // not written, and the program writes none.
    void WriteText(std::int32_t X, std::int32_t Y, std::string_view Utf8) override;

    // The device context holding the bitmap, to copy the field to the screen from.
    HDC Dc() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    // The program's texts, one under the other, as a monochrome bitmap: a text is one copy
    // from it, its 0 bits in the field's text colour and its 1 bits white.
    HDC textsDc_ = nullptr;
    HBITMAP texts_ = nullptr;
    HGDIOBJ previousTexts_ = nullptr;
    // Where each of the program's texts starts in that bitmap, in the order of the build's table.
    std::vector<std::int32_t> textTops_;
};

} // namespace win32
