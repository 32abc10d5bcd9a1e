// The game's numbers and texts as JSON, from the constants the program is built with, for what
// reads them outside C++: the end-to-end tests and the page's build.
//   zorveni_facts_tool [FILE]      (without FILE, on standard output)
#include "duel/field.h"
#include "duel/game.h"
#include "duel/texts.h"
#include "program/form_settings.h"
#include "program/tick_timer.h"
#include "program/title_screen.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Copies the text into a string of its own, which the JSON value is then built from.
std::string Text(std::string_view Utf8)
{
    return std::string(Utf8);
}

// Two numbers in braces make a JSON array, so a start is written as [X, Y], not as an object with
// named fields.
nlohmann::json Place(const duel::RiderStart& Start)
{
    return {Start.X, Start.Y};
}

} // namespace

int main(int argc, char** argv)
{
    // The library reads a braced list as an object only while each entry is a pair that begins
    // with a string; one entry of another shape would turn the whole into an array. The ordered
    // type keeps the keys as listed here.
    const nlohmann::ordered_json Facts{
        {"Caption", Text(program::Caption)},
        {"StoredClientWidth", program::StoredClientWidth},
        {"StoredClientHeight", program::StoredClientHeight},
        {"ImageMargin", program::ImageMargin},
        {"FieldSize", duel::FieldSize},
        {"RedStart", Place(duel::RedStart)},
        {"GreenStart", Place(duel::GreenStart)},
        {"ShortestTimerPeriod", program::ShortestTimerPeriod},
        {"TitleText", Text(program::TitleText)},
        {"TitleTextX", program::TitleTextX},
        {"TitleTextY", program::TitleTextY},
        {"StartPromptText", Text(program::StartPromptText)},
        {"StartPromptTextX", program::StartPromptTextX},
        {"StartPromptTextY", program::StartPromptTextY},
        {"GreenWinsText", Text(duel::GreenWinsText)},
        {"RedWinsText", Text(duel::RedWinsText)},
        {"ResultTextX", duel::ResultTextX},
        {"ResultTextY", duel::ResultTextY},
        {"PlayAgainText", Text(duel::PlayAgainText)},
        {"PromptTextX", duel::PromptTextX},
        {"PromptTextY", duel::PromptTextY},
    };
    // Indents by two spaces; dump throws if a text is not valid UTF-8.
    const std::string Json = Facts.dump(2) + "\n";
    if (argc < 2) {
        std::cout << Json;
        // Flushing before the exit code is chosen lets a failed write show in it.
        return std::cout.flush() ? 0 : 1;
    }
    std::ofstream Out(argv[1], std::ios::binary);
    Out << Json;
    // Catches a failed open too, since the stream then stays in its failed state through the
    // write.
    if (!Out.flush()) {
        std::fprintf(stderr, "zorveni_facts_tool: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
