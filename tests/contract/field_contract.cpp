#include "field_contract.h"

#include "duel/colors.h"
#include "duel/texts.h"
#include "program/own_texts.h"
#include "program/text_colour.h"
#include "program/text_mask.h"
#include "program/title_screen.h"

#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace contract {
namespace {

using duel::TColor;

// Max and Min give positions far off the field. Max plus a text's width no longer fits in 32 bits,
// so a bounds check that adds first would go wrong there.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Last = duel::FieldSize - 1;

void Fill(duel::FieldCanvas& Field, TColor Color)
{
    for (std::int32_t Y = 0; Y < duel::FieldSize; ++Y) {
        for (std::int32_t X = 0; X < duel::FieldSize; ++X) {
            Field.PaintPixel(X, Y, Color);
        }
    }
}

// The first pixel for which Wanted does not hold, as text; empty when all hold.
template <class Predicate> std::string FirstPixelWhere(duel::FieldCanvas& Field, Predicate Wanted)
{
    // Rows run from the top and columns from the left, so the pixel reported is the leftmost wrong
    // one of the topmost wrong row. Wanted is not called for the pixels after it.
    for (std::int32_t Y = 0; Y < duel::FieldSize; ++Y) {
        for (std::int32_t X = 0; X < duel::FieldSize; ++X) {
            const TColor Color = Field.ReadPixel(X, Y);
            if (!Wanted(X, Y, Color)) {
                return "(" + std::to_string(X) + ", " + std::to_string(Y) + ") reads " +
                       std::to_string(Color);
            }
        }
    }
    return {};
}

std::string FirstNotWhite(duel::FieldCanvas& Field)
{
    return FirstPixelWhere(Field,
                           [](std::int32_t, std::int32_t, TColor C) { return C == duel::clWhite; });
}

TEST_P(FieldContract, TrailColoursReadBackExactlyAndTheLastPaintWins)
{
    struct Paint {
        std::int32_t X, Y;
        TColor Color;
    };
    // The four corners, the two pixels where the riders start, and (10, 10) twice. The order of
    // the last two entries counts, as green must be painted over red.
    const Paint Paints[] = {{0, 0, duel::clRed},      {Last, 0, duel::clGreen},
                            {0, Last, duel::clGreen}, {Last, Last, duel::clRed},
                            {145, 29, duel::clRed},   {145, 261, duel::clGreen},
                            {10, 10, duel::clRed},    {10, 10, duel::clGreen}};
    for (const Paint& P : Paints) {
        Field().PaintPixel(P.X, P.Y, P.Color);
    }
    // Plain numbers pin the colour values themselves; the named constants alone would still match
    // if their values changed.
    EXPECT_EQ(Field().ReadPixel(0, 0), 255u);
    EXPECT_EQ(Field().ReadPixel(Last, 0), 32768u);
    EXPECT_EQ(Field().ReadPixel(0, Last), duel::clGreen);
    EXPECT_EQ(Field().ReadPixel(Last, Last), duel::clRed);
    EXPECT_EQ(Field().ReadPixel(145, 29), duel::clRed);
    EXPECT_EQ(Field().ReadPixel(145, 261), duel::clGreen);
    EXPECT_EQ(Field().ReadPixel(10, 10), duel::clGreen) << "red, then green: green";
    EXPECT_EQ(Field().ReadPixel(11, 10), duel::clWhite);
}

struct Outside {
    const char* Name;
    std::int32_t X, Y;
};

// Some entries are wrong in X only, some in Y only and some in both, so a field that checks just
// one coordinate fails. WrapColumn counts as off the field for painting and reading.
constexpr Outside OutsidePositions[] = {
    {"LeftOfTheField", -1, 0},
    {"AboveTheField", 0, -1},
    {"WrapColumn", duel::WrapColumn, 10},
    {"BelowTheField", 10, duel::FieldSize},
    {"FarLeftAbove", Min, Min},
    {"FarRightBelow", Max, Max},
    {"FarRightTop", Max, 0},
    {"LeftFarBelow", 0, Max},
    {"WrapColumnLastRow", duel::WrapColumn, Last},
    {"LastColumnBelow", Last, duel::FieldSize},
    {"DiagonallyAboveLeft", -1, -1},
    {"FarLeftRow5", Min, 5},
};

TEST_P(FieldContract, OutsideReadsInvalidAndPaintsChangeNothing)
{
    for (const Outside& Case : OutsidePositions) {
        SCOPED_TRACE(Case.Name);
        Field().PaintPixel(Case.X, Case.Y, duel::clRed);
        EXPECT_EQ(Field().ReadPixel(Case.X, Case.Y), duel::CLR_INVALID);
        EXPECT_EQ(Field().ReadPixel(Case.X, Case.Y), 0xFFFFFFFFu);
        EXPECT_FALSE(duel::IsTrail(Field().ReadPixel(Case.X, Case.Y)));
    }
    // One scan after the loop serves all the cases, because nothing blanks the field between them:
    // a paint that landed on a wrong pixel is still there.
    EXPECT_EQ(FirstNotWhite(Field()), "") << "a paint outside changed the field";
}

TEST_P(FieldContract, NewBlankFieldIsWhiteEverywhere)
{
    // Green everywhere, one red pixel and a text make sure that blanking has both trail colours
    // and a text box to clear.
    Fill(Field(), duel::clGreen);
    Field().PaintPixel(0, 0, duel::clRed);
    Field().WriteText(duel::ResultTextX, duel::ResultTextY, duel::RedWinsText);
    Field().NewBlankField();
    EXPECT_EQ(FirstNotWhite(Field()), "");
    Field().NewBlankField(); // twice in a row changes nothing
    EXPECT_EQ(FirstNotWhite(Field()), "");
}

struct TextPlace {
    const char* Name;
    std::int32_t X, Y;
};

constexpr TextPlace TextPlaces[] = {
    {"Inside", 100, 145},
    {"AtTheOrigin", 0, 0},
    {"OddColumn", 7, 31},
    {"PastTheRightEdge", 250, 100},
    {"PastTheBottomEdge", 100, 283},
    {"PastTheLeftEdge", -30, 100},
    {"PastTheTopEdge", 100, -6},
    {"PastTheBottomRightCorner", 280, 284},
    {"PastTheTopLeftCorner", -40, -7},
    {"JustOutsideRight", duel::FieldSize, 100},
    {"JustOutsideBelow", 10, duel::FieldSize},
    {"FarOutside", Min, Min},
    {"FarOutsideRightBelow", Max, Max},
};

// The first pixel, as text, that is not what a text written at (X, Y) leaves over a field that
// was Under everywhere: inside its box, cut at the field's edges, the mask's text pixels in Ink
// and the rest white; beside it Under untouched. Empty when all are right.
std::string FirstWrongAfterText(duel::FieldCanvas& Field, std::int32_t X, std::int32_t Y,
                                const program::TextMaskView& Mask, TColor Ink, TColor Under)
{
    return FirstPixelWhere(Field, [&](std::int32_t Column, std::int32_t Row, TColor C) {
        const std::int64_t MaskX = std::int64_t{Column} - X;
        const std::int64_t MaskY = std::int64_t{Row} - Y;
        if (MaskX < 0 || MaskX >= Mask.Width || MaskY < 0 || MaskY >= Mask.Height) {
            return C == Under;
        }
        return C == (Mask.IsSet(static_cast<std::int32_t>(MaskX), static_cast<std::int32_t>(MaskY))
                         ? Ink
                         : duel::clWhite);
    });
}

// Paints the part of a box on the field in one colour.
void FillBox(duel::FieldCanvas& Field, const duel::FieldRect& Box, TColor Color)
{
    for (std::int32_t Y = Box.Y; Y < Box.Y + Box.Height; ++Y) {
        for (std::int32_t X = Box.X; X < Box.X + Box.Width; ++X) {
            Field.PaintPixel(X, Y, Color);
        }
    }
}

// Every one of the program's texts, over a field full of trail, at its own place and wherever
// the field's edges cut it: its box is opaque, pixel for pixel the mask the build rendered in
// the default scheme's text colour, and nothing beside it changes.
TEST_P(FieldContract, EachTextIsItsMaskWhereverTheEdgesCutIt)
{
    Fill(Field(), duel::clRed);
    for (const program::PlacedText& Text : program::OwnTexts) {
        const program::TextMaskView* Mask = program::FindPrerenderedText(Text.Utf8);
        ASSERT_NE(Mask, nullptr) << Text.Utf8;
        std::vector<TextPlace> Places{{"AtItsPlace", Text.X, Text.Y}};
        Places.insert(Places.end(), std::begin(TextPlaces), std::end(TextPlaces));
        for (const TextPlace& Place : Places) {
            SCOPED_TRACE(std::string(Text.Utf8) + " " + Place.Name);
            Field().WriteText(Place.X, Place.Y, Text.Utf8);
            EXPECT_EQ(FirstWrongAfterText(Field(), Place.X, Place.Y, *Mask,
                                          program::DefaultWindowText, duel::clRed),
                      "");
            FillBox(Field(), duel::ClipToField(Place.X, Place.Y, Mask->Width, Mask->Height),
                    duel::clRed);
        }
    }
}

// The program writes no other text: one that is not its own, however close to one, changes
// nothing and shows nothing.
TEST_P(FieldContract, WritesOnlyTheProgramsOwnTexts)
{
    const std::string_view Title = program::TitleText;
    const std::string NotOwn[] = {
        "ИГРА",
        "",
        "Проба 123",
        std::string(Title.substr(0, Title.size() - 1)),
        std::string(Title) + " ",
        std::string(duel::RedWinsText.substr(1)),
    };
    Fill(Field(), duel::clGreen);
    Subject->TakeShown();
    for (const std::string& Text : NotOwn) {
        Field().WriteText(10, 20, Text);
        Field().WriteText(duel::ResultTextX, duel::ResultTextY, Text);
    }
    EXPECT_EQ(FirstPixelWhere(
                  Field(), [](std::int32_t, std::int32_t, TColor C) { return C == duel::clGreen; }),
              "");
    EXPECT_EQ(Subject->TakeShown(), std::vector<duel::FieldRect>{});
}

// The texts are written in the scheme's window-text colour while it reads well on their white
// box, else in black; never in a rider's colour, which would read back as a trail. A field
// that follows no scheme keeps the default scheme's colour under any.
TEST_P(FieldContract, TextsAreLegibleUnderAnyScheme)
{
    struct Scheme {
        const char* Name;
        TColor WindowText;
        TColor Written;
    };
    // 0x00BBGGRR.
    constexpr Scheme Schemes[] = {
        {"Black", 0x000000, 0x000000},
        {"White", 0xFFFFFF, 0x000000},
        {"NearWhite", 0xFCFCFC, 0x000000},
        {"LightGrey", 0xC0C0C0, 0x000000},
        {"Grey767676At4.54To1", 0x767676, 0x767676},
        {"Grey777777At4.48To1", 0x777777, 0x000000},
        {"Navy", 0x800000, 0x800000},
        {"Yellow", 0x00FFFF, 0x000000},
        {"RedARidersColour", duel::clRed, 0x000000},
        {"GreenARidersColourThatReadsWell", duel::clGreen, 0x000000},
    };
    const program::PlacedText& Title = program::OwnTexts[0];
    const program::TextMaskView* Mask = program::FindPrerenderedText(Title.Utf8);
    ASSERT_NE(Mask, nullptr);
    for (const Scheme& Case : Schemes) {
        SCOPED_TRACE(Case.Name);
        const bool Follows = Subject->UseWindowTextColour(Case.WindowText);
        Field().NewBlankField();
        Field().WriteText(Title.X, Title.Y, Title.Utf8);
        EXPECT_EQ(FirstWrongAfterText(Field(), Title.X, Title.Y, *Mask,
                                      Follows ? Case.Written : program::DefaultWindowText,
                                      duel::clWhite),
                  "");
    }
}

TEST_P(WindowFieldContract, ShowsExactlyWhatChanged)
{
    Subject->TakeShown();
    Field().PaintPixel(3, 4, duel::clRed);
    EXPECT_EQ(Subject->TakeShown(), (std::vector<duel::FieldRect>{{3, 4, 1, 1}}));

    Field().PaintPixel(-1, 4, duel::clRed);
    Field().PaintPixel(4, duel::FieldSize, duel::clGreen);
    EXPECT_EQ(Subject->TakeShown(), std::vector<duel::FieldRect>{}) << "nothing changed";

    const program::TextMaskView* Prompt = program::FindPrerenderedText(duel::PlayAgainText);
    ASSERT_NE(Prompt, nullptr);
    Field().WriteText(duel::PromptTextX, duel::PromptTextY, duel::PlayAgainText);
    EXPECT_EQ(Subject->TakeShown(),
              (std::vector<duel::FieldRect>{
                  {duel::PromptTextX, duel::PromptTextY, Prompt->Width, Prompt->Height}}));

    Field().WriteText(280, 100, duel::PlayAgainText);
    EXPECT_EQ(Subject->TakeShown(), (std::vector<duel::FieldRect>{{280, 100, 10, Prompt->Height}}))
        << "a text cut by the right edge";

    Field().WriteText(Max, 0, duel::PlayAgainText);
    EXPECT_EQ(Subject->TakeShown(), std::vector<duel::FieldRect>{}) << "a text off the field";

    Field().NewBlankField();
    EXPECT_EQ(Subject->TakeShown(), (std::vector<duel::FieldRect>{duel::WholeField}));
}

// The headless field is on no screen: only the windows' fields instantiate this.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WindowFieldContract);

} // namespace
} // namespace contract
