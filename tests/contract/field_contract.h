#pragma once

#include "duel/field.h"
#include "duel/field_canvas.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace duel {

inline void PrintTo(const FieldRect& Area, std::ostream* Out)
{
    *Out << "{" << Area.X << ", " << Area.Y << ", " << Area.Width << " x " << Area.Height << "}";
}

} // namespace duel

// What every field must do, written once. Each implementation adds a small subject that hands
// the suite a fresh field, and instantiates the suite with a factory for it:
//   CONTRACT_FIELD_SUBJECT(ImageField, ImageFieldSubject);   (subjects.h; with the game contract)
namespace contract {

struct TextBoxSize {
    std::int32_t Width;
    std::int32_t Height;
};

class FieldUnderTest {
public:
    virtual ~FieldUnderTest() = default;

    // A fresh field; the first field is made and blank before the suite paints on it.
    virtual duel::FieldCanvas& Field() = 0;
    // The size of the box WriteText paints for Utf8, before any cut at the edges.
    virtual TextBoxSize BoxOf(std::string_view Utf8) = 0;
    // False for a field that is never on a screen: the suite then skips what is shown.
    virtual bool HasScreen() const { return true; }
    // The areas marked for showing since the last call, in order.
    virtual std::vector<duel::FieldRect> TakeShown() { return {}; }
};

using FieldFactory = std::unique_ptr<FieldUnderTest> (*)();

class FieldContract : public ::testing::TestWithParam<FieldFactory> {
protected:
    void SetUp() override { Subject = GetParam()(); }

    duel::FieldCanvas& Field() { return Subject->Field(); }

    std::unique_ptr<FieldUnderTest> Subject;
};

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
