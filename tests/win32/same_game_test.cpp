// A game ends with the same field on Windows as on the Linux window and in the page: the
// Windows field against one in memory that paints the build's masks the way those two do,
// after the same keys and ticks, compared pixel for pixel.

#include "duel/game.h"
#include "duel/texts.h"
#include "headless/manual_clock.h"
#include "program/text_mask.h"
#include "win32/gdi_field.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The field as the other platforms paint it: a raster in memory, each text its mask, black on
// white (the default scheme's window text), cut at the edges. Notes the texts it wrote.
class MaskField final : public duel::FieldCanvas {
public:
    MaskField() { NewBlankField(); }

    void NewBlankField() override
    {
        pixels_.assign(std::size_t{duel::FieldSize} * duel::FieldSize, duel::clWhite);
        Texts.clear();
    }
    void PaintPixel(std::int32_t X, std::int32_t Y, duel::TColor Color) override
    {
        if (duel::OnField(X, Y)) {
            At(X, Y) = Color;
        }
    }
    duel::TColor ReadPixel(std::int32_t X, std::int32_t Y) const override
    {
        return duel::OnField(X, Y) ? pixels_[Index(X, Y)] : CLR_INVALID;
    }
    void WriteText(std::int32_t X, std::int32_t Y, std::string_view Utf8) override
    {
        Texts.push_back(Utf8);
        const program::TextMaskView* Mask = program::FindPrerenderedText(Utf8);
        ASSERT_NE(Mask, nullptr) << Utf8;
        program::PaintTextMask(X, Y, *Mask,
                               [this](std::int32_t Column, std::int32_t Row, bool Text) {
                                   At(Column, Row) = Text ? 0x000000 : duel::clWhite;
                               });
    }

    std::vector<std::string_view> Texts;

private:
    static std::size_t Index(std::int32_t X, std::int32_t Y)
    {
        return static_cast<std::size_t>(Y) * duel::FieldSize + static_cast<std::size_t>(X);
    }
    duel::TColor& At(std::int32_t X, std::int32_t Y) { return pixels_[Index(X, Y)]; }

    std::vector<duel::TColor> pixels_;
};

// A game's moves, played the same on any field.
using Script = void (*)(duel::Duel& Game, duel::FieldCanvas& Field, headless::ManualClock& Clock);

void TickUntilTheEnd(duel::Duel& Game, headless::ManualClock& Clock)
{
    for (int Ticks = 0; Clock.Enabled() && Ticks < 1000; ++Ticks) {
        Game.Tick();
    }
}

// Space and nothing else: the riders meet head-on in column 145.
void SpaceAlone(duel::Duel& Game, duel::FieldCanvas&, headless::ManualClock& Clock)
{
    Game.StartGame();
    TickUntilTheEnd(Game, Clock);
}

// Red runs into a trail and green's probe lies under the right end of the prompt's box, on a
// trail the prompt then covers: green's probe is read after red's end has painted its texts.
void GreenProbeUnderThePrompt(duel::Duel& Game, duel::FieldCanvas& Field,
                              headless::ManualClock& Clock)
{
    Game.StartGame();
    Game.RedRider = {10, 10, duel::hdRight, 11, 10};
    Field.PaintPixel(12, 10, duel::clGreen);
    Game.GreenRider = {273, 256, duel::hdUp, 273, 255};
    Field.PaintPixel(273, 254, duel::clRed);
    Game.Tick();
    EXPECT_FALSE(Clock.Enabled());
}

struct GameCase {
    const char* Name;
    Script Play;
    std::vector<std::string_view> Texts;
};

std::string FirstDifference(const duel::FieldCanvas& Windows, const duel::FieldCanvas& Masks)
{
    for (std::int32_t Y = 0; Y < duel::FieldSize; ++Y) {
        for (std::int32_t X = 0; X < duel::FieldSize; ++X) {
            if (Windows.ReadPixel(X, Y) != Masks.ReadPixel(X, Y)) {
                std::ostringstream Out;
                Out << "(" << X << ", " << Y << "): Windows " << std::hex << Windows.ReadPixel(X, Y)
                    << ", masks " << Masks.ReadPixel(X, Y);
                return Out.str();
            }
        }
    }
    return {};
}

TEST(SameGame, EndsWithTheSameFieldAsTheMasksGive)
{
    ASSERT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0x000000u) << "this test wants the default scheme";
    const GameCase Cases[] = {
        {"SpaceAlone",
         &SpaceAlone,
         {"Зелёный Выиграл!", "Нажми пробел, чтобы начать заново.", "Красный Выиграл!",
          "Нажми пробел, чтобы начать заново."}},
        {"GreenProbeUnderThePrompt",
         &GreenProbeUnderThePrompt,
         {"Зелёный Выиграл!", "Нажми пробел, чтобы начать заново."}},
    };
    for (const GameCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        win32::GdiField Windows;
        headless::ManualClock WindowsClock;
        duel::Duel OnWindows(Windows, WindowsClock);
        Case.Play(OnWindows, Windows, WindowsClock);

        MaskField Masks;
        headless::ManualClock MasksClock;
        duel::Duel OnMasks(Masks, MasksClock);
        Case.Play(OnMasks, Masks, MasksClock);

        EXPECT_EQ(Masks.Texts, Case.Texts);
        EXPECT_EQ(OnWindows.RedRider, OnMasks.RedRider);
        EXPECT_EQ(OnWindows.GreenRider, OnMasks.GreenRider);
        EXPECT_EQ(FirstDifference(Windows, Masks), "");
    }
}

} // namespace
