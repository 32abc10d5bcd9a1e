#pragma once

#include "duel/colors.h"
#include "duel/field.h"
#include "duel/field_canvas.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace duel {

inline void PrintTo(const FieldRect& Area, std::ostream* Out)
{
    *Out << "{" << Area.X << ", " << Area.Y << ", " << Area.Width << " x " << Area.Height << "}";
}

} // namespace duel

// What every field must do, written once. Each implementation adds a small subject that hands
// the suites a fresh field, and instantiates them with a factory for it (subjects.h; the game
// contract runs on the same subject):
//   CONTRACT_FIELD_SUBJECT(MemoryField, MemoryFieldSubject);
//   CONTRACT_WINDOW_FIELD_SUBJECT(ImageField, ImageFieldSubject);   (a field a window shows)
namespace contract {

class FieldUnderTest {
public:
    virtual ~FieldUnderTest() = default;

    // A fresh field; the first field is made and blank before the suite paints on it.
    virtual duel::FieldCanvas& Field() = 0;
    // Sets the system's window-text colour, as a colour scheme would, until the subject goes.
    // False for a field that follows no scheme: its texts keep the default scheme's colour.
    virtual bool UseWindowTextColour(duel::TColor) { return false; }
    // The areas marked for showing since the last call, in order; a field that is never on a
    // screen shows none.
    virtual std::vector<duel::FieldRect> TakeShown() { return {}; }
};

using FieldFactory = std::unique_ptr<FieldUnderTest> (*)();

class FieldContract : public ::testing::TestWithParam<FieldFactory> {
protected:
    void SetUp() override { Subject = GetParam()(); }

    duel::FieldCanvas& Field() { return Subject->Field(); }

    std::unique_ptr<FieldUnderTest> Subject;
};

// What a field a window shows must do besides: tell the window what changed.
class WindowFieldContract : public FieldContract {};

// Each instantiation has one subject, named by the instantiation itself: the tests read
// ImageField/FieldContract.Name/Subject.
inline std::string FieldSubjectName(const ::testing::TestParamInfo<FieldFactory>&)
{
    return "Subject";
}

// Printed as the subject rather than as an address that changes from build to build.
inline void PrintTo(FieldFactory, std::ostream* Out)
{
    *Out << "the field's subject";
}

} // namespace contract
