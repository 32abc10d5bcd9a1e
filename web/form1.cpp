#include "web/form1.h"

#include "program/title_screen.h"
#include "web/key_map.h"
#include "web/page_calls.h"

namespace web {

TForm1::TForm1() : Game(Image1, Timer1)
{
    Timer1.OnTimer = [this] { Timer1Timer(); };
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
    try {
        Game.KeyDown(Key);
    } catch (const duel::ClockError& Error) {
        // The rest of this key is skipped; the game goes on.
        ShowErrorBox(Error.what());
    }
    ShowChanges();
    return true;
}

void TForm1::Timer1Timer()
{
    Game.Tick();
    ShowChanges();
}

void TForm1::ShowChanges()
{
    for (const duel::FieldRect& Rect : Image1.Changed()) {
        PutFieldRect(Rect.X, Rect.Y, Rect.Width, Rect.Height);
    }
    Image1.ClearChanged();
}

} // namespace web
