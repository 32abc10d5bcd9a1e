// The page's field, clock and window against the contracts every field, clock and main window
// meets.
#include "duel/key_codes.h"
#include "recorded_page.h"
#include "subjects.h"
#include "web/browser_clock.h"
#include "web/canvas_field.h"
#include "web/form1.h"

#include <emscripten.h>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The page writes its texts in the default scheme's colour: it follows no scheme.
using CanvasFieldSubject = contract::WindowFieldSubject<web::CanvasField>;

// The suites' page refuses the browser's interval timers while told to (suites_page.js), the
// way the game's page is tested with a refusing timer.
// clang-format off
EM_JS(void, zorveni_refuse_timers, (int Refused), {
    refuseTimers = Refused != 0;
});
// clang-format on

// A subject on the suites' page. It leaves the page giving timers.
template <class Subject> class OnSuitesPage : public Subject {
public:
    ~OnSuitesPage() override { Refuse(false); }
    void RefuseTimers() override { Refuse(true); }
    bool GiveTimersAgain() override
    {
        Refuse(false);
        return true;
    }

private:
    static void Refuse(bool Refused) { zorveni_refuse_timers(Refused ? 1 : 0); }
};

using BrowserClockSubject = OnSuitesPage<contract::PlatformClockSubject<web::BrowserClock>>;

// The page's window, with keys as the page's script hands them on: by KeyboardEvent.code.
class FormSubject final : public OnSuitesPage<contract::FormUnderTest> {
public:
    FormSubject()
    {
        Recorded() = {};
        form_.FormCreate();
        Recorded().Put.clear();
    }
    ~FormSubject() override { Recorded() = {}; }

    const duel::FieldCanvas& Field() override { return form_.Image1; }
    const duel::TickClock& Clock() override { return form_.Timer1; }
    duel::Duel& Game() override { return form_.Game; }
    bool TimerRuns() override { return form_.Timer1.TimerRuns(); }

    void PressKey(std::uint16_t VirtualKey) override { form_.FormKeyDown(CodeOf(VirtualKey)); }
    void TimerFires() override { form_.Timer1Timer(); }

    // The page's alert box has OK alone.
    std::vector<contract::ErrorBoxSeen> TakeErrorBoxes() override
    {
        std::vector<contract::ErrorBoxSeen> Boxes;
        for (const web::RecordedErrorBox& Box : Recorded().ErrorBoxes) {
            Boxes.push_back({Box.Caption, Box.Message, true});
        }
        Recorded().ErrorBoxes.clear();
        return Boxes;
    }
    std::vector<duel::FieldRect> TakeRepainted() override
    {
        return std::exchange(Recorded().Put, {});
    }

private:
    static web::RecordedPage& Recorded() { return web::Recorded(); }

    static std::string_view CodeOf(std::uint16_t VirtualKey)
    {
        switch (VirtualKey) {
        case duel::VK_SPACE: return "Space";
        case duel::VK_LEFT: return "ArrowLeft";
        case duel::VK_UP: return "ArrowUp";
        case duel::VK_RIGHT: return "ArrowRight";
        case duel::VK_DOWN: return "ArrowDown";
        case duel::VK_W: return "KeyW";
        case duel::VK_A: return "KeyA";
        case duel::VK_S: return "KeyS";
        case duel::VK_D: return "KeyD";
        case 'Q': return "KeyQ";
        case duel::VK_ADD: return "NumpadAdd";
        case duel::VK_SUBTRACT: return "NumpadSubtract";
        case duel::VK_RETURN: return "Enter";
        case duel::VK_ESCAPE: return "Escape";
        }
        return "Unidentified";
    }

    web::TForm1 form_;
};

} // namespace

namespace contract {

CONTRACT_WINDOW_FIELD_SUBJECT(CanvasField, CanvasFieldSubject);
INSTANTIATE_TEST_SUITE_P(BrowserClock, ClockContract,
                         ::testing::Values(&Make<BrowserClockSubject, ClockUnderTest>),
                         ClockSubjectName);
INSTANTIATE_TEST_SUITE_P(PageForm, FormContract,
                         ::testing::Values(&Make<FormSubject, FormUnderTest>), FormSubjectName);

} // namespace contract
