#pragma once

#include "duel/duel.h"
#include "headless/manual_clock.h"
#include "headless/memory_field.h"
#include "program/text_mask.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// The fuzzed game's field: a MemoryField that also notes what the current step did to it, so
// that the checks after a step can read back just the pixels that step could have changed.
class RecordingField final : public duel::FieldCanvas {
public:
    struct Point {
        std::int32_t X, Y;
    };
    // A text written: where, and its mask (null for a text that is not the program's own).
    struct Box {
        std::int32_t X, Y;
        const program::TextMaskView* Mask;
    };
    // A tick paints two pixels and a game's end writes two texts; a tick can end a game up to
    // four times. More than these limits is counted but not kept.
    static constexpr std::size_t KeptPaints = 4;
    static constexpr std::size_t KeptTexts = 8;

    const headless::MemoryField& Memory() const { return memory_; }

    // Forgets what earlier steps did.
    void BeginStep()
    {
        blanks_ = 0;
        paints_ = 0;
        reads_ = 0;
        texts_ = 0;
    }
    std::size_t Blanks() const { return blanks_; }
    std::size_t Paints() const { return paints_; }
    std::size_t Reads() const { return reads_; }
    std::size_t TextWrites() const { return texts_; }
    std::size_t Changes() const { return blanks_ + paints_ + texts_; }
    const Point& Painted(std::size_t Index) const { return painted_[Index]; }
    const Box& TextBox(std::size_t Index) const { return boxes_[Index]; }

    void NewBlankField() override
    {
        memory_.NewBlankField();
        ++blanks_;
    }

    void PaintPixel(std::int32_t X, std::int32_t Y, duel::TColor Color) override
    {
        memory_.PaintPixel(X, Y, Color);
        if (paints_ < KeptPaints) {
            painted_[paints_] = Point{X, Y};
        }
        ++paints_;
    }

    duel::TColor ReadPixel(std::int32_t X, std::int32_t Y) const override
    {
        ++reads_;
        return memory_.ReadPixel(X, Y);
    }

    void WriteText(std::int32_t X, std::int32_t Y, std::string_view Utf8) override
    {
        memory_.WriteText(X, Y, Utf8);
        if (texts_ < KeptTexts) {
            boxes_[texts_] = Box{X, Y, program::FindPrerenderedText(Utf8)};
        }
        ++texts_;
    }

private:
    headless::MemoryField memory_;
    std::size_t blanks_ = 0;
    std::size_t paints_ = 0;
    mutable std::size_t reads_ = 0;
    std::size_t texts_ = 0;
    std::array<Point, KeptPaints> painted_{};
    std::array<Box, KeptTexts> boxes_{};
};

} // namespace fuzz
