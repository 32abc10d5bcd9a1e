// What the page's field adds to the contract: pixels laid out as a canvas takes them, the
// rectangles a page puts on its canvas, and the texts it says to screen readers.
#include "duel/game.h"
#include "duel/texts.h"
#include "headless/manual_clock.h"
#include "program/own_texts.h"
#include "program/text_mask.h"
#include "program/title_screen.h"
#include "recorded_page.h"
#include "web/canvas_field.h"
#include "web/changed_rects.h"
#include "web/form1.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Rgba = std::array<std::uint8_t, 4>;

Rgba BytesAt(const web::CanvasField& Field, std::int32_t X, std::int32_t Y)
{
    Rgba Bytes{};
    std::memcpy(Bytes.data(), Field.Pixels() + Y * duel::FieldSize + X, Bytes.size());
    return Bytes;
}

// Painted pixels, the blank field and a text's pixels alike: the page's canvas shows through
// none of them.
TEST(CanvasField, PixelsAreTheBytesRedGreenBlueAlpha)
{
    web::CanvasField Field;
    Field.PaintPixel(0, 0, duel::clRed);
    Field.PaintPixel(289, 289, duel::clGreen);
    Field.PaintPixel(1, 0, 0x00332211);
    EXPECT_EQ(BytesAt(Field, 0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(BytesAt(Field, 289, 289), (Rgba{0, 128, 0, 255}));
    EXPECT_EQ(BytesAt(Field, 1, 0), (Rgba{0x11, 0x22, 0x33, 255}));
    EXPECT_EQ(BytesAt(Field, 2, 0), (Rgba{255, 255, 255, 255}));

    const program::PlacedText& Title = program::OwnTexts[0];
    const program::TextMaskView* Mask = program::FindPrerenderedText(Title.Utf8);
    ASSERT_NE(Mask, nullptr);
    Field.WriteText(Title.X, Title.Y, Title.Utf8);
    for (std::int32_t Y = 0; Y < Mask->Height; ++Y) {
        for (std::int32_t X = 0; X < Mask->Width; ++X) {
            const Rgba Expected = Mask->IsSet(X, Y) ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
            ASSERT_EQ(BytesAt(Field, Title.X + X, Title.Y + Y), Expected) << X << ", " << Y;
        }
    }
}

// Ticks change two pixels each; a game's end adds its text boxes. The page never has to put
// the whole field on the canvas for either.
TEST(CanvasField, AGameChangesOnlyPixelsAndTextBoxes)
{
    web::CanvasField Field;
    std::vector<duel::FieldRect> Changed;
    Field.SetChangeHook([&Changed](const duel::FieldRect& Area) { Changed.push_back(Area); });
    headless::ManualClock Clock;
    duel::Duel Game(Field, Clock);
    Game.StartGame();
    EXPECT_EQ(Changed.front(), duel::WholeField);
    Changed.clear();
    while (Clock.Enabled()) {
        Game.Tick();
        for (const duel::FieldRect& Rect : Changed) {
            ASSERT_NE(Rect, duel::WholeField);
            ASSERT_LE(Rect.Width * Rect.Height, 300 * 13) << "more than a line of text";
        }
        if (Clock.Enabled()) {
            ASSERT_EQ(Changed.size(), 2u);
        }
        Changed.clear();
    }
}

// The page is told the field's texts in the game's own words each time they change, and only
// then: the title's two, none once a game starts, and at a head-on end red's result, written
// over green's, with the prompt.
TEST(PageForm, SaysTheFieldsTextsWhenTheyChange)
{
    using Texts = std::vector<std::string>;
    web::Recorded() = {};
    web::TForm1 Form;
    Form.FormCreate();
    const Texts Title{std::string(program::TitleText), std::string(program::StartPromptText)};
    EXPECT_EQ(web::Recorded().Said, std::vector<Texts>{Title});
    Form.FormKeyDown("KeyW");
    Form.FormKeyDown("Space");
    EXPECT_EQ(web::Recorded().Said, (std::vector<Texts>{Title, {}}));
    std::int32_t Ticks = 0;
    while (Form.Timer1.Enabled()) {
        Form.Timer1Timer();
        ++Ticks;
        ASSERT_EQ(web::Recorded().Said.size(), Form.Timer1.Enabled() ? 2U : 3U) << Ticks;
    }
    EXPECT_EQ(Ticks, 116) << "not the head-on end";
    EXPECT_EQ(web::Recorded().Said.back(),
              (Texts{std::string(duel::RedWinsText), std::string(duel::PlayAgainText)}));
    Form.FormKeyDown("Space");
    EXPECT_EQ(web::Recorded().Said.back(), Texts{});
    web::Recorded() = {};
}

TEST(ChangedRects, CoveredRectanglesGoAndTheLastGrowsWhenFull)
{
    web::ChangedRects Rects;
    Rects.Add({5, 5, 1, 1});
    Rects.Add({5, 5, 1, 1});
    Rects.Add({0, 0, 0, 3});
    EXPECT_EQ(Rects.Rects().size(), 1u) << "a repeat or an empty rectangle adds nothing";
    Rects.Add({0, 0, 10, 10});
    ASSERT_EQ(Rects.Rects().size(), 1u) << "a rectangle covering an older one replaces it";
    EXPECT_EQ(Rects.Rects()[0], (duel::FieldRect{0, 0, 10, 10}));

    Rects.Clear();
    for (std::int32_t I = 0; I < static_cast<std::int32_t>(web::ChangedRects::Capacity) + 1; ++I) {
        Rects.Add({20 * I, 3, 1, 1});
    }
    ASSERT_EQ(Rects.Rects().size(), web::ChangedRects::Capacity);
    const std::int32_t Last = 20 * static_cast<std::int32_t>(web::ChangedRects::Capacity - 1);
    EXPECT_EQ(Rects.Rects().back(), (duel::FieldRect{Last, 3, 21, 1}));
}

} // namespace
