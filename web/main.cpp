// The page's program: one window, made when the module starts and kept as long as the page.

#include "web/form1.h"
#include "web/page_calls.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <emscripten.h>
#include <string_view>

namespace {

// What the page wrote into Buffer: its first Bytes, and no more than the buffer holds.
template <std::size_t Size>
std::string_view Written(const std::array<char, Size>& Buffer, int Bytes)
{
    return {Buffer.data(), std::min(static_cast<std::size_t>(std::max(Bytes, 0)), Size)};
}

} // namespace

// The page's key handler: the code of the key that went down is in Form->KeyCode. Returns 1
// for the game's own keys, whose default action (scrolling, going back) the page then stops.
extern "C" EMSCRIPTEN_KEEPALIVE int zorveni_key_down(web::TForm1* Form, int CodeBytes)
{
    return Form->FormKeyDown(Written(Form->KeyCode, CodeBytes)) ? 1 : 0;
}

// The page's pads (see TForm1::FormPadCame, FormPad and FormPadGone): a pad came, its id in
// Form->PadName; its reading, Pressed the standard mapping's buttons a bit each; gone.
extern "C" EMSCRIPTEN_KEEPALIVE int zorveni_pad_came(web::TForm1* Form, int IdBytes)
{
    return Form->FormPadCame(Written(Form->PadName, IdBytes));
}

extern "C" EMSCRIPTEN_KEEPALIVE int zorveni_pad(web::TForm1* Form, int Pad, int Pressed, float X,
                                                float Y, int Active)
{
    return Form->FormPad(Pad, static_cast<std::uint32_t>(Pressed), X, Y, Active != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void zorveni_pad_gone(web::TForm1* Form, int Pad)
{
    Form->FormPadGone(Pad);
}

// The page's start, once the module is ready. Not main(): a returning main() ends in the
// runtime's exit, which unwinds by throwing, and that costs a stack capture before the first frame.
extern "C" EMSCRIPTEN_KEEPALIVE void zorveni_start()
{
    static web::TForm1 Form1;
    web::AttachPage(Form1);
    Form1.FormCreate();
}
