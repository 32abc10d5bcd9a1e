// The pad table, pad_cases.json (which the page's tests read too), read as the tests start.
#include "pad_contract.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace contract {
namespace {

// The table's text, put in by the build: a test program in the browser or under Wine has no
// way to the source tree.
constexpr std::string_view Table =
#include "pad_cases_json.inc"
    ;

using Json = nlohmann::json;

// Finds Name by an exact match and returns its paired value; the array's length is deduced, so
// callers pass the table alone. A word that isn't there throws instead of falling back to a
// default, so a misspelt "strat" stops the reading with the word quoted.
template <class Value, std::size_t Count>
Value Named(const std::pair<std::string_view, Value> (&Names)[Count], const std::string& Name,
            const char* What)
{
    for (const auto& [Word, Meant] : Names) {
        if (Word == Name) {
            return Meant;
        }
    }
    throw std::runtime_error("pad_cases.json: no " + std::string(What) + " \"" + Name + "\"");
}

// Turns a space-separated list into a bit mask: "up start" gives PadUp | PadStart, and an empty
// text gives 0. Naming a button twice changes nothing.
std::uint16_t Buttons(const std::string& Held)
{
    using namespace program;
    static constexpr std::pair<std::string_view, std::uint16_t> Names[] = {
        {"up", PadUp},       {"down", PadDown},     {"left", PadLeft},     {"right", PadRight},
        {"start", PadStart}, {"slower", PadSlower}, {"faster", PadFaster},
    };
    std::uint16_t Bits = 0;
    std::size_t From = 0;
    while (From < Held.size()) {
        // After the last word find returns npos, which min cuts to the text's size. In "up start"
        // End is 2, then 8, and From becomes 9, which ends the loop.
        const std::size_t End = std::min(Held.find(' ', From), Held.size());
        // A leading or doubled space gives an empty word, which Named would refuse.
        if (End > From) {
            Bits = static_cast<std::uint16_t>(
                Bits | Named(Names, Held.substr(From, End - From), "button"));
        }
        From = End + 1;
    }
    return Bits;
}

duel::THeading Heading(const std::string& Name)
{
    static constexpr std::pair<std::string_view, duel::THeading> Names[] = {
        {"none", duel::THeading{0}}, {"up", duel::hdUp},       {"left", duel::hdLeft},
        {"down", duel::hdDown},      {"right", duel::hdRight},
    };
    return Named(Names, Name, "heading");
}

PadStep Step(const Json& Given)
{
    static constexpr std::pair<std::string_view, PadStep::Kind> Kinds[] = {
        {"plug", PadStep::Kind::Plug},
        {"unplug", PadStep::Kind::Unplug},
        {"hold", PadStep::Kind::Hold},
    };
    // A step is an array: the kind and the pad, then for "hold" the buttons and two floats. The
    // at() calls throw when an element is missing.
    PadStep Made{Named(Kinds, Given.at(0).get<std::string>(), "step"), Given.at(1).get<int>(), {}};
    // Plug and unplug steps have no further elements to read, and their State stays
    // value-initialized.
    if (Made.What == PadStep::Kind::Hold) {
        Made.State = program::PadState{Buttons(Given.at(2).get<std::string>()),
                                       Given.at(3).get<float>(), Given.at(4).get<float>()};
    }
    return Made;
}

std::vector<PadCase> ReadTable()
{
    const Json Parsed = Json::parse(Table);
    std::vector<PadCase> Cases;
    for (const Json& Given : Parsed.at("cases")) {
        // The reference stays valid while the case is filled, since the vector grows again only on
        // the next turn.
        PadCase& Case = Cases.emplace_back();
        Case.Name = Given.at("name").get<std::string>();
        for (const Json& Each : Given.at("steps")) {
            Case.Steps.push_back(Step(Each));
        }
        Case.Runs = Given.at("runs").get<bool>();
        Case.Red = Heading(Given.at("red").get<std::string>());
        Case.Green = Heading(Given.at("green").get<std::string>());
        Case.Faster = Given.at("faster").get<int>();
    }
    return Cases;
}

} // namespace

::testing::internal::ParamGenerator<PadCase> AllPadCases()
{
    // Parsed on the first call and kept, so later calls reuse the same cases.
    static const std::vector<PadCase> Cases = ReadTable();
    return ::testing::ValuesIn(Cases);
}

} // namespace contract
