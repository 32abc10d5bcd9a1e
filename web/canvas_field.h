#pragma once

#include "program/own_texts.h"
#include "program/text_mask.h"
#include "program/window_field.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace web {

// The field in the module's memory, 290 by 290 pixels laid out as a canvas takes them: each
// pixel the bytes red, green, blue, alpha.
class CanvasField final : public program::WindowField {
public:
    // Blank: the first field.
    CanvasField();

    void NewBlankField() override;
    void PaintPixel(std::int32_t X, std::int32_t Y, duel::TColor Color) override;
    duel::TColor ReadPixel(std::int32_t X, std::int32_t Y) const override;
    // The program's own texts, as the build rendered them; it writes no other.
    void WriteText(std::int32_t X, std::int32_t Y, std::string_view Utf8) override;

    // The program's texts on the field since it was last blank, in the order their places were
    // first written; a text written at another's place takes its stead (a later result over an
    // earlier one).
    std::span<const program::PlacedText> Texts() const { return {texts_.data(), textCount_}; }
    // Whether they changed since the last call.
    bool TakeTextsChanged() { return std::exchange(textsChanged_, false); }

    // Row after row, FieldSize by FieldSize.
    const std::uint32_t* Pixels() const { return pixels_.data(); }

    // A TColor (0x00BBGGRR) as the bytes red, green, blue and an opaque alpha in memory.
    static constexpr std::uint32_t ToPixel(duel::TColor Color) { return Color | 0xFF000000U; }

private:
    void PaintMask(std::int32_t X, std::int32_t Y, const program::TextMaskView& Mask);
    void KeepText(std::int32_t X, std::int32_t Y, std::string_view Utf8);

    std::vector<std::uint32_t> pixels_;
    std::array<program::PlacedText, program::OwnTexts.size()> texts_{};
    std::size_t textCount_ = 0;
    bool textsChanged_ = false;
};

} // namespace web
