#pragma once

#include "duel/field.h"
#include "duel/field_canvas.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>
#include <vector>

// What every field must do, written once. Each implementation adds a small subject that hands
// the suite a fresh field, and instantiates the suite with a factory for it:
//   INSTANTIATE_TEST_SUITE_P(ImageField, FieldContract, ::testing::Values(&MakeSubject));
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

} // namespace contract
