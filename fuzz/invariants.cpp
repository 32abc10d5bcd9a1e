#include "invariants.h"

#include "program/text_colour.h"
#include "program/text_mask.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace fuzz {
namespace {

// The slowest interval the keys reach: doubling from the fastest while below the limit.
constexpr std::uint32_t SlowestReachable()
{
    std::uint32_t Interval = duel::FastestInterval;
    while (Interval < duel::SlowdownLimit) {
        Interval *= 2;
    }
    return Interval;
}
constexpr std::uint32_t SlowestInterval = SlowestReachable();

// A head painted in a tick that ends may lie under the texts of that end.
bool FieldColour(duel::TColor Color)
{
    return Color == duel::clWhite || duel::IsTrail(Color) || Color == program::DefaultWindowText;
}

// The enum can hold any 32-bit value, as a placed rider shows, so a real range test is needed.
bool KnownHeading(duel::THeading Heading)
{
    return Heading >= duel::hdUp && Heading <= duel::hdRight;
}

// The texts come in pairs, one pair per end of a game: a result line, then the prompt.
void CheckTexts(const std::vector<headless::TextRun>& Texts)
{
    // A game ends at most four times in its last tick, and no tick comes after that.
    Require(Texts.size() <= 8, "more texts than four ends of one tick can write");
    // Broken never returns, so passing this also keeps Texts[Index + 1] below inside the vector.
    Require(Texts.size() % 2 == 0, "a result without its prompt");
    for (std::size_t Index = 0; Index < Texts.size(); Index += 2) {
        const headless::TextRun& Result = Texts[Index];
        const headless::TextRun& Prompt = Texts[Index + 1];
        Require(Result.X == duel::ResultTextX && Result.Y == duel::ResultTextY,
                "a result text away from its place");
        Require(Result.Text == duel::GreenWinsText || Result.Text == duel::RedWinsText,
                "a result text that is not one of the game's");
        Require(Prompt.X == duel::PromptTextX && Prompt.Y == duel::PromptTextY &&
                    Prompt.Text == duel::PlayAgainText,
                "a prompt that is not the game's own, at its place");
    }
}

} // namespace

void Broken(const char* What)
{
    std::fprintf(stderr, "duel_fuzz: rule broken: %s\n", What);
    // libFuzzer treats an abort as a crash and saves the input that caused it.
    std::abort();
}

void CheckState(const duel::Duel& Game, const RecordingField& Field,
                const headless::ManualClock& Clock, const ScriptFacts& Facts)
{
    const std::uint32_t Interval = Clock.Interval();
    Require(Interval >= duel::FastestInterval && Interval <= SlowestInterval &&
                (Interval & (Interval - 1)) == 0,
            "the interval is not a power of two from the fastest to the slowest");

    const std::vector<headless::TextRun>& Texts = Field.Memory().Texts();
    CheckTexts(Texts);

    if (Facts.Started) {
        Require(Facts.OddHeading[0] || KnownHeading(Game.RedRider.Heading),
                "red's heading left 1 to 4 during play");
        Require(Facts.OddHeading[1] || KnownHeading(Game.GreenRider.Heading),
                "green's heading left 1 to 4 during play");
    }

    // Running: no texts yet. Stopped: still the title screen, or a game ended with its texts.
    if (Clock.Enabled()) {
        Require(Facts.Started, "the clock runs before any game was started");
        Require(Texts.empty(), "the clock runs with a game's end texts on the field");
    } else {
        Require(!Facts.Started || !Texts.empty() || Facts.Refused,
                "the clock stopped without a game's end or a refused timer");
    }
}

void CheckStepPixels(const RecordingField& Field)
{
    const headless::MemoryField& Memory = Field.Memory();
    const std::size_t Paints = std::min(Field.Paints(), RecordingField::KeptPaints);
    for (std::size_t Index = 0; Index < Paints; ++Index) {
        const RecordingField::Point& At = Field.Painted(Index);
        if (duel::OnField(At.X, At.Y)) {
            Require(FieldColour(Memory.ReadPixel(At.X, At.Y)),
                    "a painted pixel is neither white, red nor green");
        }
    }

    const std::size_t Texts = std::min(Field.TextWrites(), RecordingField::KeptTexts);
    std::array<duel::FieldRect, RecordingField::KeptTexts> Areas{};
    for (std::size_t Index = 0; Index < Texts; ++Index) {
        const RecordingField::Box& Box = Field.TextBox(Index);
        Require(Box.Mask != nullptr, "a text that is not one of the program's own");
        Areas[Index] = duel::ClipToField(Box.X, Box.Y, Box.Mask->Width, Box.Mask->Height);
    }
    for (std::size_t Index = 0; Index < Texts; ++Index) {
        const RecordingField::Box& Box = Field.TextBox(Index);
        // Visits the box's pixels on the field as a window paints them, and reads back each
        // that no later text of the step covers (a result written over an earlier one).
        program::PaintTextMask(
            Box.X, Box.Y, *Box.Mask, [&](std::int32_t X, std::int32_t Y, bool IsText) {
                for (std::size_t Later = Index + 1; Later < Texts; ++Later) {
                    if (Areas[Later].Contains(X, Y)) {
                        return;
                    }
                }
                Require(Memory.ReadPixel(X, Y) ==
                            (IsText ? program::DefaultWindowText : duel::clWhite),
                        "a text's box is not its mask");
            });
    }
}

} // namespace fuzz
