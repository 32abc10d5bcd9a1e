#include "web/browser_text.h"

#include <cstddef>
#include <emscripten.h>

namespace {

// Newer Emscripten (3.1.69) links in only the runtime functions a JS snippet declares; older
// ones (Debian 12's 3.1.6) always have UTF8ToString and know no such declaration.
#ifdef EM_JS_DEPS
EM_JS_DEPS(zorveni_browser_text, "$UTF8ToString");
#endif

// The font the build renders with, if the system has it.
// clang-format off
EM_JS(int, zorveni_browser_text_width, (const char* Utf8, int Bytes), {
    var context = new OffscreenCanvas(1, 1).getContext("2d");
    context.font = '11px "DejaVu Sans", sans-serif';
    return Math.ceil(context.measureText(UTF8ToString(Utf8, Bytes)).width);
});

EM_JS(void, zorveni_browser_text_mask,
      (const char* Utf8, int Bytes, int Width, int Height, unsigned char* Bits), {
    var context = new OffscreenCanvas(Width, Height).getContext("2d");
    context.font = '11px "DejaVu Sans", sans-serif';
    var text = UTF8ToString(Utf8, Bytes);
    context.fillText(text, 0, Math.round(context.measureText(text).fontBoundingBoxAscent));
    var alpha = context.getImageData(0, 0, Width, Height).data;
    var stride = (Width + 7) >> 3;
    for (var y = 0; y < Height; ++y) {
        for (var x = 0; x < Width; ++x) {
            if (alpha[(y * Width + x) * 4 + 3] >= 128) {
                HEAPU8[Bits + y * stride + (x >> 3)] |= 0x80 >> (x & 7);
            }
        }
    }
});
// clang-format on

} // namespace

namespace web {

std::int32_t BrowserTextWidth(std::string_view Utf8)
{
    return zorveni_browser_text_width(Utf8.data(), static_cast<int>(Utf8.size()));
}

program::TextMaskView RenderBrowserText(std::string_view Utf8, std::int32_t Width, std::int32_t Height,
                               std::vector<std::uint8_t>& Bits)
{
    Bits.assign(static_cast<std::size_t>(program::TextMaskView::StrideFor(Width) * Height) + 1, 0);
    if (Width > 0 && Height > 0) {
        zorveni_browser_text_mask(Utf8.data(), static_cast<int>(Utf8.size()), Width, Height,
                                  Bits.data());
    }
    return {Width, Height, Bits.data()};
}

} // namespace web
