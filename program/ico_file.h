#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace program {

// A Windows .ico file holding one image: 16 colours (4 bits a pixel, the classic 16-colour
// palette) with a 1-bit transparency mask. Argb holds Width times Height pixels 0xAARRGGBB,
// row by row. A pixel with alpha 0 is transparent; every other pixel must be opaque and exactly
// one of the palette's colours. Gives nothing when the image is empty, wider or higher than
// 256, or holds a colour the palette lacks.
std::vector<std::uint8_t> EncodeIco16(std::int32_t Width, std::int32_t Height,
                                      std::span<const std::uint32_t> Argb);

} // namespace program
