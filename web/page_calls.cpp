/*
 * Carries the module's requests to the page's script: the functions in namespace web flatten their
 * arguments to numbers and addresses, and the EM_JS snippets, whose bodies are JavaScript, pass
 * them to zorveniPage. Text crosses as an address in the module's memory with a byte count.
 * AttachPage comes before the form's FormCreate, so the page has the field's address before the
 * first drawing.
 */
#include "web/page_calls.h"

#include "duel/field.h"
#include "web/form1.h"
#include "web/standard_pad.h"

#include <emscripten.h>

namespace {

// Newer Emscripten (3.1.69) links in only the runtime functions a JS snippet declares; older
// ones (Debian 12's 3.1.6) always have UTF8ToString and know no such declaration.
#ifdef EM_JS_DEPS
EM_JS_DEPS(zorveni_page_calls, "$UTF8ToString");
#endif

// clang-format off
EM_JS(void, zorveni_attach_page,
      (web::TForm1* Form, const std::uint32_t* Pixels, char* KeyCode, int KeyCodeBytes,
       char* PadName, int PadNameBytes, int PadStart, int FieldSize), {
    zorveniPage.attach({
        form: Form, pixels: Pixels, keyCode: KeyCode, keyCodeBytes: KeyCodeBytes,
        padName: PadName, padNameBytes: PadNameBytes, padStart: PadStart, fieldSize: FieldSize
    });
});

// Only the rectangle crosses here; the pixels' address went over in zorveni_attach_page.
EM_JS(void, zorveni_put_field_rect, (int X, int Y, int Width, int Height), {
    zorveniPage.put(X, Y, Width, Height);
});

// A null Text reaches the page as null, distinct from an empty string.
EM_JS(void, zorveni_say, (const char* Text, int Bytes), {
    zorveniPage.say(Text ? UTF8ToString(Text, Bytes) : null);
});

EM_JS(void, zorveni_error_box,
      (const char* Caption, int CaptionBytes, const char* Message, int MessageBytes), {
    zorveniPage.errorBox(UTF8ToString(Caption, CaptionBytes), UTF8ToString(Message, MessageBytes));
});

EM_JS(void, zorveni_game_runs, (int Runs), {
    zorveniPage.gameRuns(Runs !== 0);
});
// clang-format on

} // namespace

namespace web {

void AttachPage(TForm1& Form)
{
    // The sizes are the buffers' capacities, the most the page may write. Start is buttons 9 and
    // 8, so the mask is 0x200 | 0x100 = 0x300.
    zorveni_attach_page(&Form, Form.Image1.Pixels(), Form.KeyCode.data(),
                        static_cast<int>(Form.KeyCode.size()), Form.PadName.data(),
                        static_cast<int>(Form.PadName.size()),
                        static_cast<int>(StandardStartButtons()), duel::FieldSize);
}

void PutFieldRect(std::int32_t X, std::int32_t Y, std::int32_t Width, std::int32_t Height)
{
    zorveni_put_field_rect(X, Y, Width, Height);
}

void SayFieldTexts(std::span<const program::PlacedText> Texts)
{
    // The null goes first even when Texts is empty; two texts make three calls.
    zorveni_say(nullptr, 0);
    for (const program::PlacedText& Text : Texts) {
        zorveni_say(Text.Utf8.data(), static_cast<int>(Text.Utf8.size()));
    }
}

void ShowErrorBox(std::string_view Caption, std::string_view Message)
{
    // A string_view need not end in a zero byte, so the lengths bound the reading.
    zorveni_error_box(Caption.data(), static_cast<int>(Caption.size()), Message.data(),
                      static_cast<int>(Message.size()));
}

void ShowGameRuns(bool Runs)
{
    zorveni_game_runs(Runs ? 1 : 0);
}

} // namespace web
