// The page's program: one window, made when the module starts and kept as long as the page.

#include "web/form1.h"
#include "web/page_calls.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <emscripten.h>
#include <string_view>

// The page's key handler: the code of the key that went down is in Form->KeyCode. Returns 1
// for the game's own keys, whose default action (scrolling, going back) the page then stops.
extern "C" EMSCRIPTEN_KEEPALIVE int zorveni_key_down(web::TForm1* Form, int CodeBytes)
{
    const std::size_t Bytes =
        std::min(static_cast<std::size_t>(std::max(CodeBytes, 0)), Form->KeyCode.size());
    return Form->FormKeyDown(std::string_view(Form->KeyCode.data(), Bytes)) ? 1 : 0;
}

// The page's reading of a pad (see TForm1::FormPad): Reading 0 gone, 1 held, 2 on its first
// reading; Buttons as program::PadButton's bits, the left stick at X, Y. Returns its player
// (0 red, 1 green) or -1.
extern "C" EMSCRIPTEN_KEEPALIVE int zorveni_pad(web::TForm1* Form, int Identity, int Reading,
                                                int Buttons, float X, float Y, int Acts)
{
    return Form->FormPad(static_cast<std::uint64_t>(Identity),
                         static_cast<web::TForm1::PadReading>(Reading),
                         program::PadState{static_cast<std::uint16_t>(Buttons), X, Y}, Acts != 0);
}

// The page's start, once the module is ready. Not main(): a returning main() ends in the
// runtime's exit, which unwinds by throwing, and that costs a stack capture before the first frame.
extern "C" EMSCRIPTEN_KEEPALIVE void zorveni_start()
{
    static web::TForm1 Form1;
    web::AttachPage(Form1);
    Form1.FormCreate();
}
