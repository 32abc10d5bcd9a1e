/*
 * Feeds the page's keys, pad readings and timer calls to the duel, then sends the page what
 * changed. Changes to Image1 come back through its hook and gather in changed_, which ShowChanges
 * puts on the canvas and empties. Keys and pad presses meet in KeyDown, so both act on the duel
 * alike.
 */
#include "web/form1.h"

#include "program/key_down.h"
#include "program/title_screen.h"
#include "web/key_map.h"
#include "web/page_calls.h"

namespace web {

TForm1::TForm1() : Game(Image1, Timer1)
{
    Timer1.OnTimer = [this](std::int32_t Due) { Timer1Timer(Due); };
    // Added by hand, as the hook is not set yet and the first ShowChanges must put the whole
    // field.
    changed_.Add(duel::WholeField);
    Image1.SetChangeHook([this](const duel::FieldRect& Area) { changed_.Add(Area); });
}

void TForm1::FormCreate()
{
    ShowTitle();
}

void TForm1::ShowTitle()
{
    program::WriteTitleScreen(Image1);
    ShowChanges();
}

bool TForm1::FormKeyDown(std::string_view Code)
{
    const std::uint16_t Key = VirtualKeyForCode(Code);
    if (Key == 0) {
        return false;
    }
    KeyDown(Key);
    ShowChanges();
    return true;
}

int TForm1::FormPad(std::uint64_t Identity, PadReading Reading, const program::PadState& Now,
                    bool Acts)
{
    if (Reading == PadReading::Gone) {
        pads_.Disconnect(Identity);
        return program::Gamepads::NoPlayer;
    }
    if (Reading == PadReading::Came) {
        pads_.Connect(Identity);
    }
    // Called even when Acts is false, so that pads_ still takes in the reading; only the key is
    // dropped.
    pads_.Change(Identity, Now, [this, Acts](std::uint16_t Key) {
        if (Acts) {
            KeyDown(Key);
        }
    });
    ShowChanges();
    return pads_.PlayerOf(Identity);
}

void TForm1::KeyDown(std::uint16_t Key)
{
    program::KeyDownOrErrorBox(Game, Key, ShowErrorBox);
}

void TForm1::Timer1Timer(std::int32_t Due)
{
    // The ticks a late timer call owes, each as if on time, up to the one that ends the game
    // (it stops the clock); then the field goes on the canvas once.
    for (; Due > 0 && Timer1.Enabled(); --Due) {
        // With Due at 3 and the clock stopped by the second tick, the third is never run.
        Game.Tick();
    }
    ShowChanges();
}

void TForm1::ShowChanges()
{
    for (const duel::FieldRect& Rect : changed_.Rects()) {
        PutFieldRect(Rect.X, Rect.Y, Rect.Width, Rect.Height);
    }
    changed_.Clear();
    if (Image1.TakeTextsChanged()) {
        SayFieldTexts(Image1.Texts());
    }
    ShowGameRuns(Timer1.Enabled());
}

} // namespace web
