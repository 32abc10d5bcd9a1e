/*
 * Runs the same checks on whichever field the suite's factory makes, with a new Subject for each
 * test. Paints go in through PaintPixel, WriteText and NewBlankField, and come back as pixels or
 * as the rectangles TakeShown hands over. Whole-field checks scan for the first wrong pixel and
 * compare its description with an empty string, so a failure tells where it is and what it reads.
 * The steps within a test share one field, so their order matters.
 */
#include "field_contract.h"

#include "duel/colors.h"
#include "duel/texts.h"

#include <cstdint>
#include <limits>
#include <string>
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

// Each place is the top left corner of the text's box before the cut, so it may itself lie off the
// field while part of the box is on it.
constexpr TextPlace TextPlaces[] = {
    {"Inside", 100, 145},
    {"PastTheRightEdge", 250, 100},
    {"PastTheBottomEdge", 100, 283},
    {"PastTheLeftEdge", -30, 100},
    {"PastTheTopEdge", 100, -6},
    {"PastTheBottomRightCorner", 280, 284},
    {"PastTheTopLeftCorner", -40, -7},
    {"JustOutsideRight", duel::FieldSize, 100},
    {"FarOutside", Min, Min},
    {"FarOutsideRightBelow", Max, Max},
};

// Over a field full of trail, a text's box is opaque, cut at the field's edges, and leaves no
// trail colour under it and nothing changed beside it.
TEST_P(FieldContract, TextBoxIsOpaqueCutAtTheEdgesAndNeverATrail)
{
    const TextBoxSize Size = Subject->BoxOf(duel::GreenWinsText);
    // With a zero size each expected box would be empty, and a field that paints no text at all
    // would pass.
    ASSERT_GT(Size.Width, 0);
    ASSERT_GT(Size.Height, 0);
    for (const TextPlace& Case : TextPlaces) {
        SCOPED_TRACE(Case.Name);
        // Each case needs a fresh red field, or the box left by the case before would count as a
        // change outside this one's box.
        Fill(Field(), duel::clRed);
        Field().WriteText(Case.X, Case.Y, duel::GreenWinsText);
        const duel::FieldRect Box = duel::ClipToField(Case.X, Case.Y, Size.Width, Size.Height);
        bool SawWhite = false;
        // Outside the box each pixel must still be red; inside, any colour but a trail's will do,
        // which leaves room for glyphs. The scan also sets SawWhite, and as it stops at the first
        // wrong pixel, a failure here can make the next check fail too.
        EXPECT_EQ(FirstPixelWhere(Field(),
                                  [&](std::int32_t X, std::int32_t Y, TColor C) {
                                      if (!Box.Contains(X, Y)) {
                                          return C == duel::clRed;
                                      }
                                      SawWhite = SawWhite || C == duel::clWhite;
                                      return !duel::IsTrail(C);
                                  }),
                  "");
        // At JustOutsideRight, for example, the box starts at column FieldSize and is cut to
        // nothing, so no white may be seen and the whole field stays red.
        EXPECT_EQ(SawWhite, !Box.Empty()) << "the box behind a text is white";
    }
}

TEST_P(FieldContract, ShowsExactlyWhatChanged)
{
    if (!Subject->HasScreen()) {
        GTEST_SKIP() << "this field is never on a screen";
    }
    // Drops the areas marked so far, such as those from making the field, so that the next call
    // returns the paint below alone.
    Subject->TakeShown();
    Field().PaintPixel(3, 4, duel::clRed);
    EXPECT_EQ(Subject->TakeShown(), (std::vector<duel::FieldRect>{{3, 4, 1, 1}}));

    Field().PaintPixel(-1, 4, duel::clRed);
    Field().PaintPixel(4, duel::FieldSize, duel::clGreen);
    EXPECT_EQ(Subject->TakeShown(), std::vector<duel::FieldRect>{}) << "nothing changed";

    const TextBoxSize Size = Subject->BoxOf(duel::PlayAgainText);
    Field().WriteText(duel::PromptTextX, duel::PromptTextY, duel::PlayAgainText);
    // The area expected is the box after the cut, as one rectangle; a larger area or several
    // smaller ones would fail.
    EXPECT_EQ(Subject->TakeShown(),
              (std::vector<duel::FieldRect>{duel::ClipToField(duel::PromptTextX, duel::PromptTextY,
                                                              Size.Width, Size.Height)}));

    Field().WriteText(Max, 0, duel::PlayAgainText);
    EXPECT_EQ(Subject->TakeShown(), std::vector<duel::FieldRect>{}) << "a text off the field";

    Field().NewBlankField();
    EXPECT_EQ(Subject->TakeShown(), (std::vector<duel::FieldRect>{duel::WholeField}));
}

} // namespace
} // namespace contract
