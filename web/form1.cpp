#include "web/form1.h"

#include "web/key_map.h"
#include "web/page_calls.h"
#include "web/standard_pad.h"

#include <functional>

namespace web {

TForm1::TForm1() : Shared(Image1, Timer1, *this)
{
    Timer1.OnTimer = [this](std::int32_t Due) { Timer1Timer(Due); };
    changed_.Add(duel::WholeField);
    Image1.SetChangeHook([this](const duel::FieldRect& Area) { changed_.Add(Area); });
}

void TForm1::FormCreate()
{
    Shared.ShowTitle();
    ShowChanges();
}

bool TForm1::FormKeyDown(std::string_view Code)
{
    const std::uint16_t Key = VirtualKeyForCode(Code);
    if (Key == 0) {
        return false;
    }
    Shared.KeyDown(Key);
    ShowChanges();
    return true;
}

// Ids alike in the hash are pads alike: the seats tell them apart as they do twins.
int TForm1::FormPadCame(std::string_view Id)
{
    return Shared.Seats.Connect(std::hash<std::string_view>{}(Id));
}

int TForm1::FormPad(int Pad, std::uint32_t Pressed, float StickX, float StickY, bool Active)
{
    active_ = Active;
    Shared.PadRead(Pad, ToPadState(Pressed, StickX, StickY));
    ShowChanges();
    return Shared.Seats.PlayerOf(Pad);
}

void TForm1::FormPadGone(int Pad)
{
    Shared.Seats.Disconnect(Pad);
}

void TForm1::Timer1Timer(std::int32_t Due)
{
    // The ticks a late timer call owes, each as if on time, up to the one that ends the game
    // (it stops the clock); then the field goes on the canvas once.
    for (; Due > 0 && Timer1.Enabled(); --Due) {
        Shared.Tick();
    }
    ShowChanges();
}

void TForm1::ShowErrorBox(std::string_view Caption, std::string_view Message)
{
    web::ShowErrorBox(Caption, Message);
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
