#pragma once

#include "program/window_field.h"
#include "win32/windows_api.h"

#include <cstdint>
#include <string>
#include <string_view>

// The field on a real raster: a 290 by 290 bitmap in a memory device context, painted and
// read with the pixel calls of Windows and written on with its text call. Windows already
// answers CLR_INVALID for a read outside the bitmap and ignores a paint there.
class GdiField final : public program::WindowField {
public:
    // A white field. Throws std::runtime_error with the system's message when Windows has no
    // room for the bitmap.
    GdiField();
    ~GdiField() override;

    void NewBlankField() override;
    void PaintPixel(std::int32_t X, std::int32_t Y, duel::TColor Color) override;
    duel::TColor ReadPixel(std::int32_t X, std::int32_t Y) const override;
    void WriteText(std::int32_t X, std::int32_t Y, std::string_view Utf8) override;

    // The size of the box WriteText paints for a text, before any cut at the field's edges.
    SIZE TextBoxSize(std::string_view Utf8);
    // The device context holding the bitmap, to copy the field to the screen from.
    HDC Dc() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ previousFont_ = nullptr;
    // The text being written, reused so that a game's end allocates nothing.
    std::wstring text_;
};
