#pragma once

#include "program/text_mask.h"
#include "program/window_field.h"

#include <QImage>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <string_view>

namespace window {

// The field on a real raster: a 290 by 290 QImage the window shows as it is. Pixel work needs
// no QApplication; the texts come rendered with the build and need none either (the program
// writes no other text, and one that is not the program's own is not written).
class ImageField final : public program::WindowField {
public:
    static constexpr QRect ToQRect(const duel::FieldRect& Area)
    {
        return {Area.X, Area.Y, Area.Width, Area.Height};
    }

    // Makes the field's blank raster; a null image means it could not be made.
    using ImageMaker = QImage (*)();
    static QImage MakeImage();

    // Make is the seam where a test hands in a field whose image cannot be made.
    explicit ImageField(ImageMaker Make = MakeImage) : make_(Make) {}

    void NewBlankField() override;
    void PaintPixel(std::int32_t X, std::int32_t Y, duel::TColor Color) override;
    duel::TColor ReadPixel(std::int32_t X, std::int32_t Y) const override;
    void WriteText(std::int32_t X, std::int32_t Y, std::string_view Utf8) override;

    // Creates the blank first field if there is none yet; the title screen is painted on it.
    // Where its image cannot be made (out of memory) this and every paint throw
    // std::bad_alloc: nothing is ever written through a null image.
    void FirstField();
    // Null until the first field exists.
    const QImage& Image() const { return image_; }

    static constexpr QRgb ToQRgb(duel::TColor Color)
    {
        return 0xFF000000U | ((Color & 0xFFU) << 16) | (Color & 0xFF00U) | ((Color >> 16) & 0xFFU);
    }
    static constexpr duel::TColor ToTColor(QRgb Pixel)
    {
        return ((Pixel >> 16) & 0xFFU) | (Pixel & 0xFF00U) | ((Pixel & 0xFFU) << 16);
    }

private:
    void PaintMask(std::int32_t X, std::int32_t Y, const program::TextMaskView& Mask);
    ImageMaker make_;
    QImage image_;
    // The image's rows as last written: reads go straight to them. Every write goes through
    // QImage (which detaches from any copy someone holds) and then refreshes this.
    const uchar* rows_ = nullptr;
};

} // namespace window
