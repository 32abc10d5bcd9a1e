#pragma once

#include "clock_contract.h"
#include "duel/game.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// What every main window does, written once. Each window's tests add a small subject that makes
// a fresh window and reaches it the way its platform does (key events, the timer's call, the
// error box, what is repainted), and instantiate the suite with a factory for it:
//   INSTANTIATE_TEST_SUITE_P(QtForm, FormContract, ::testing::Values(&Make<FormSubject,
//                            FormUnderTest>), FormSubjectName);   (Make: subjects.h)
namespace contract {

// An error box as the player saw it (UTF-8), answered with OK.
struct ErrorBoxSeen {
    std::string Caption;
    std::string Text;
    // OK is its only button.
    bool OkOnly = false;

    friend bool operator==(const ErrorBoxSeen&, const ErrorBoxSeen&) = default;
    friend void PrintTo(const ErrorBoxSeen& Box, std::ostream* Out)
    {
        *Out << "\"" << Box.Text << "\" under \"" << Box.Caption << "\""
             << (Box.OkOnly ? ", OK" : ", not OK alone");
    }
};

// A main window, and the platform's timer behind its clock.
class FormUnderTest : public PlatformTimerUnderTest {
public:
    // The window's field, its clock and the duel they drive.
    virtual const duel::FieldCanvas& Field() = 0;
    virtual const duel::TickClock& Clock() = 0;
    virtual duel::Duel& Game() = 0;

    // A key goes down on the window, named by its Windows virtual-key code and delivered as the
    // platform delivers it. An error box it opens is answered with OK and kept for
    // TakeErrorBoxes.
    virtual void PressKey(std::uint16_t VirtualKey) = 0;
    // The clock's timer calls the window once.
    virtual void TimerFires() = 0;

    virtual std::vector<ErrorBoxSeen> TakeErrorBoxes() = 0;
    // The parts of the field the window has shown again since the last call.
    virtual std::vector<duel::FieldRect> TakeRepainted() = 0;
};

using FormFactory = std::unique_ptr<FormUnderTest> (*)();

class FormContract : public ::testing::TestWithParam<FormFactory> {
protected:
    void SetUp() override { Form = GetParam()(); }

    std::unique_ptr<FormUnderTest> Form;
};

inline std::string FormSubjectName(const ::testing::TestParamInfo<FormFactory>&)
{
    return "Subject";
}

inline void PrintTo(FormFactory, std::ostream* Out)
{
    *Out << "the window's subject";
}

} // namespace contract
