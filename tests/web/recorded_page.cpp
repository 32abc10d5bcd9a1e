// The page calls of web/page_calls.h for the tests: each call is noted in Recorded().
#include "recorded_page.h"

#include "web/page_calls.h"

namespace web {

RecordedPage& Recorded()
{
    static RecordedPage Page;
    return Page;
}

void AttachPage(TForm1&) {}

void PutFieldRect(std::int32_t X, std::int32_t Y, std::int32_t Width, std::int32_t Height)
{
    Recorded().Put.push_back({X, Y, Width, Height});
}

void SayFieldTexts(std::span<const program::PlacedText> Texts)
{
    std::vector<std::string>& Said = Recorded().Said.emplace_back();
    for (const program::PlacedText& Text : Texts) {
        Said.emplace_back(Text.Utf8);
    }
}

// The page's box waits for its OK; the recorded one is answered at once.
void ShowErrorBox(std::string_view Caption, std::string_view Message)
{
    Recorded().ErrorBoxes.push_back({std::string(Caption), std::string(Message)});
}

void ShowGameRuns(bool) {}

} // namespace web
