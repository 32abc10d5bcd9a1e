// The Windows field under the field contract.

#include "contract/field_contract.h"
#include "win32/gdi_field.h"

#include <utility>

namespace contract {
namespace {

// Runs the Windows field through the shared field contract, recording each area its change hook
// reports until a test takes the list.
class GdiFieldUnderTest final : public FieldUnderTest {
public:
    GdiFieldUnderTest()
    {
        field_.SetChangeHook([this](const duel::FieldRect& Area) { shown_.push_back(Area); });
    }

    duel::FieldCanvas& Field() override { return field_; }
    TextBoxSize BoxOf(std::string_view Utf8) override
    {
        const SIZE Size = field_.TextBoxSize(Utf8);
        return {Size.cx, Size.cy};
    }
    // Swaps in an empty list, so no area is handed out twice.
    std::vector<duel::FieldRect> TakeShown() override { return std::exchange(shown_, {}); }

private:
    GdiField field_;
    std::vector<duel::FieldRect> shown_;
};

std::unique_ptr<FieldUnderTest> MakeSubject()
{
    return std::make_unique<GdiFieldUnderTest>();
}

} // namespace

// The parameter is the factory's address, so registering the suite builds no field.
INSTANTIATE_TEST_SUITE_P(GdiField, FieldContract, ::testing::Values(&MakeSubject));

} // namespace contract
