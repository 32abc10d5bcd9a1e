#pragma once

#include "duel/field.h"

#include <string>
#include <vector>

// What the page's window asked of its page, recorded instead of done: the tests run in a page of
// their own, which has no canvas or page script of the game's.
namespace web {

struct RecordedErrorBox {
    std::string Caption;
    std::string Message;
};

struct RecordedPage {
    std::vector<duel::FieldRect> Put;
    std::vector<RecordedErrorBox> ErrorBoxes;
    // The field's texts each time the page was told them.
    std::vector<std::vector<std::string>> Said;
};

// The one page the tests' windows talk to; a test takes what it needs and clears it.
RecordedPage& Recorded();

} // namespace web
