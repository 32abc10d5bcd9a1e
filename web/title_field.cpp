// The title field as the page's module first draws it, written at build time (run under Node)
// for the page to show in the field's place before the module has started: the field's pixels,
// row after row, each the bytes red, green, blue, alpha. The same form draws it as in the page,
// on the page's own field; only its calls of the page go nowhere.

#include "duel/field.h"
#include "web/form1.h"
#include "web/page_calls.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace web {

void AttachPage(TForm1&) {}
void PutFieldRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void SayFieldTexts(std::span<const program::PlacedText>) {}
void ShowErrorBox(std::string_view, std::string_view) {}
void ShowGameRuns(bool) {}

} // namespace web

namespace {

bool WriteFile(const char* Path, const void* Bytes, std::size_t Size)
{
    std::FILE* File = std::fopen(Path, "wb");
    if (File == nullptr) {
        return false;
    }
    const bool Written = std::fwrite(Bytes, 1, Size, File) == Size;
    return std::fclose(File) == 0 && Written;
}

} // namespace

int main(int ArgumentCount, char** Arguments)
{
    if (ArgumentCount != 2) {
        std::fputs("usage: zorveni_title_field PIXELS_FILE\n", stderr);
        return 2;
    }
    static web::TForm1 Form;
    web::AttachPage(Form);
    Form.FormCreate();

    const std::size_t PixelBytes = sizeof(std::uint32_t) * duel::FieldSize * duel::FieldSize;
    if (!WriteFile(Arguments[1], Form.Image1.Pixels(), PixelBytes)) {
        std::fputs("zorveni_title_field: could not write its file\n", stderr);
        return 1;
    }
    return 0;
}
