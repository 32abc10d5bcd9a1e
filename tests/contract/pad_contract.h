#pragma once

#include "duel/game.h"
#include "program/gamepads.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

// Gamepads as players in every window, one table of cases (pad_cases.json, which the page's
// tests read too). A window's test program adds a subject that makes a fresh window and plays
// pads to it the way its platform reports them:
//   INSTANTIATE_TEST_SUITE_P(QtForm, PadContract, ::testing::Combine(::testing::Values(
//       &Make<PadsSubject, PadsUnderTest>), AllPadCases()), PadCaseName);   (Make: subjects.h)
namespace contract {

// A main window with pads that its platform reports as it would real ones.
class PadsUnderTest {
public:
    virtual ~PadsUnderTest() = default;

    // Pad 0, 1 or 2 (three pads the platform tells apart) connects, holding nothing.
    virtual void Plug(int Pad) = 0;
    virtual void Unplug(int Pad) = 0;
    // The pad holds State from now on, and the window has read it before anything else happens.
    virtual void Hold(int Pad, const program::PadState& State) = 0;

    // The duel the window drives and its clock.
    virtual const duel::Duel& Game() = 0;
    virtual const duel::TickClock& Clock() = 0;
};

using PadsFactory = std::unique_ptr<PadsUnderTest> (*)();

struct PadStep {
    enum class Kind { Plug, Unplug, Hold };
    Kind What;
    int Pad;
    program::PadState State;
};

struct PadCase {
    std::string Name;
    std::vector<PadStep> Steps;
    // Whether a game runs after the steps, each rider's heading (0 before the first game), and
    // how many times the pace was made faster (negative: slower) by the steps.
    bool Runs;
    duel::THeading Red;
    duel::THeading Green;
    int Faster;
};

::testing::internal::ParamGenerator<PadCase> AllPadCases();

using PadParam = std::tuple<PadsFactory, PadCase>;

class PadContract : public ::testing::TestWithParam<PadParam> {
protected:
    void SetUp() override { Subject = std::get<0>(GetParam())(); }

    std::unique_ptr<PadsUnderTest> Subject;
};

inline std::string PadCaseName(const ::testing::TestParamInfo<PadParam>& Info)
{
    return std::get<1>(Info.param).Name;
}

inline void PrintTo(const PadCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

inline void PrintTo(PadsFactory, std::ostream* Out)
{
    *Out << "the window's pads";
}

} // namespace contract
