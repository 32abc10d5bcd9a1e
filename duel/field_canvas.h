#pragma once

#include "duel/colors.h"
#include "duel/field.h"

#include <cstdint>
#include <string_view>

namespace duel {

// The surface the rules draw on and read back. The field is the only board: a trail is
// nothing but pixels of a rider's colour.
class FieldCanvas {
public:
    virtual ~FieldCanvas() = default;

    // Replaces the whole field with a white one.
    virtual void NewBlankField() = 0;
    // Sets one pixel; a position outside the field changes nothing.
    virtual void PaintPixel(std::int32_t X, std::int32_t Y, TColor Color) = 0;
    // The colour exactly as painted; CLR_INVALID outside the field.
    virtual TColor ReadPixel(std::int32_t X, std::int32_t Y) const = 0;
    // One line of text on an opaque white box whose top-left corner is (X, Y), cut off at the
    // field's edges. Text pixels are never a trail colour.
    virtual void WriteText(std::int32_t X, std::int32_t Y, std::string_view Utf8) = 0;

protected:
    FieldCanvas() = default;
    FieldCanvas(const FieldCanvas&) = default;
    FieldCanvas& operator=(const FieldCanvas&) = default;
};

} // namespace duel
