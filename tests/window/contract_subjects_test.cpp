// The window's field and clock against the contracts every field and clock meets.
#include "clock_contract.h"
#include "field_contract.h"
#include "program/text_mask.h"
#include "window/image_field.h"
#include "window/timer_clock.h"
#include "window/utf8.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <memory>
#include <vector>

namespace {

// The change hook gathers in shown_ every area the field reports, and TakeShown hands the list
// over. The hook holds this, so the subject must stay where it was built.
class ImageFieldSubject final : public contract::FieldUnderTest {
public:
    ImageFieldSubject()
    {
        field_.SetChangeHook([this](const QRect& Area) {
            shown_.push_back({Area.x(), Area.y(), Area.width(), Area.height()});
        });
        // Comes after the hook is set, so whatever this call reports is recorded too.
        field_.FirstField();
    }

    duel::FieldCanvas& Field() override { return field_; }
    contract::TextBoxSize BoxOf(std::string_view Utf8) override
    {
        // A text with a prerendered mask takes its size from the mask, whatever font is installed;
        // only the others are measured with the field's font.
        if (const program::TextMaskView* Mask = program::FindPrerenderedText(Utf8)) {
            return {Mask->Width, Mask->Height};
        }
        const QFontMetrics Metrics(ImageField::TextFont());
        return {Metrics.horizontalAdvance(FromUtf8(Utf8)), Metrics.height()};
    }
    // The exchange leaves the list empty, so a call returns just the areas reported since the one
    // before.
    std::vector<duel::FieldRect> TakeShown() override { return std::exchange(shown_, {}); }

private:
    ImageField field_;
    std::vector<duel::FieldRect> shown_;
};

class TimerClockSubject final : public contract::ClockUnderTest {
public:
    duel::TickClock& Clock() override { return clock_; }
    std::uint32_t PeriodStarts() const override { return clock_.Starts(); }
    // Asks the QTimer itself, not the clock's own account of being enabled.
    bool TimerRuns() const override { return clock_.Timer().isActive(); }
    void RefuseNextTimer() override { clock_.RefuseNextTimer(); }

private:
    TimerClock clock_;
};

std::unique_ptr<contract::FieldUnderTest> MakeImageField()
{
    return std::make_unique<ImageFieldSubject>();
}

std::unique_ptr<contract::ClockUnderTest> MakeTimerClock()
{
    return std::make_unique<TimerClockSubject>();
}

} // namespace

namespace contract {

INSTANTIATE_TEST_SUITE_P(ImageField, FieldContract, ::testing::Values(&MakeImageField),
                         FieldSubjectName);
INSTANTIATE_TEST_SUITE_P(TimerClock, ClockContract, ::testing::Values(&MakeTimerClock),
                         ClockSubjectName);

} // namespace contract

// Timers need an event loop's thread, and texts outside the program's own need a font.
// Offscreen unless told otherwise, also when ctest lists the tests.
int main(int Argc, char** Argv)
{
    // Has to come before the application is built, as Qt picks its platform plugin then. A value
    // already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication Application(Argc, Argv);
    ::testing::InitGoogleTest(&Argc, Argv);
    return RUN_ALL_TESTS();
}
