/*
 * Replays a written game on a duel by walking the text once, left to right. PlayScript peeks at
 * the next character to choose the step, and Reader holds the one position that the helpers
 * advance and Fail reports. Keys go through KeyDown, ticks wait on the clock, and placements write
 * straight into the rider, so the steps before a malformed one have already taken effect when the
 * exception leaves.
 */
#include "headless/game_script.h"

#include "duel/key_codes.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace headless {
namespace {

std::optional<std::uint16_t> KeyOf(char Letter)
{
    switch (Letter) {
    case ' ': return duel::VK_SPACE;
    case '<': return duel::VK_LEFT;
    case '^': return duel::VK_UP;
    case '>': return duel::VK_RIGHT;
    case 'v': return duel::VK_DOWN;
    case 'w': return duel::VK_W;
    case 'a': return duel::VK_A;
    case 's': return duel::VK_S;
    case 'd': return duel::VK_D;
    case '+': return duel::VK_ADD;
    case '-': return duel::VK_SUBTRACT;
    default: return std::nullopt;
    }
}

std::optional<duel::THeading> HeadingOf(char Letter)
{
    switch (Letter) {
    case '^': return duel::hdUp;
    case '<': return duel::hdLeft;
    case 'v': return duel::hdDown;
    case '>': return duel::hdRight;
    default: return std::nullopt;
    }
}

// Reads the script from its start, step by step; by hand, as one-character steps and one shape
// of placement want no parser library.
class Reader {
public:
    explicit Reader(std::string_view Script) : script_(Script) {}

    bool AtEnd() const { return at_ == script_.size(); }
    // The '\0' at the end matches no digit and no step letter, so the digit loop and Expect stop
    // there without a bounds test of their own.
    char Peek() const { return AtEnd() ? '\0' : script_[at_]; }
    char Take()
    {
        const char Letter = Peek();
        if (!AtEnd()) {
            ++at_;
        }
        return Letter;
    }
    void Expect(char Letter)
    {
        if (Peek() != Letter) {
            Fail(std::string("'") + Letter + "' expected");
        }
        Take();
    }

    // A number, with a sign if Signed.
    std::int32_t Number(bool Signed)
    {
        const std::size_t From = at_;
        if (Signed && Peek() == '-') {
            ++at_;
        }
        while (Peek() >= '0' && Peek() <= '9') {
            ++at_;
        }
        std::int32_t Value = 0;
        const char* First = script_.data() + From;
        const char* Last = script_.data() + at_;
        const auto Result = std::from_chars(First, Last, Value);
        // No digits, a lone minus and a value beyond 32 bits all end here. The position goes back
        // first, so the message names where the number began.
        if (Result.ec != std::errc{} || Result.ptr != Last) {
            at_ = From;
            Fail("a number expected");
        }
        return Value;
    }

    [[noreturn]] void Fail(const std::string& What) const
    {
        throw std::invalid_argument("game script \"" + std::string(script_) + "\" at " +
                                    std::to_string(at_) + ": " + What);
    }

private:
    std::string_view script_;
    std::size_t at_ = 0;
};

// (X,Y,H) after r or g.
void Put(Reader& Script, duel::TRider& Rider)
{
    Script.Expect('(');
    const std::int32_t X = Script.Number(true);
    Script.Expect(',');
    const std::int32_t Y = Script.Number(true);
    Script.Expect(',');
    const std::optional<duel::THeading> Heading = HeadingOf(Script.Peek());
    if (!Heading) {
        Script.Fail("a heading < ^ > v expected");
    }
    Script.Take();
    Script.Expect(')');
    // Written only once the closing bracket is read, so a malformed placement leaves the rider as
    // it was. The probe keeps its old value until the next tick's move sets it.
    Rider.X = X;
    Rider.Y = Y;
    Rider.Heading = *Heading;
}

void RunTicks(duel::Duel& Game, const duel::TickClock& Clock, std::int32_t Count)
{
    // The clock is asked before each tick, so a game that ends on tick 40 of 300 drops the other
    // 260.
    for (; Count > 0 && Clock.Enabled(); --Count) {
        Game.Tick();
    }
}

} // namespace

void PlayScript(duel::Duel& Game, const duel::TickClock& Clock, std::string_view Script)
{
    Reader Steps(Script);
    while (!Steps.AtEnd()) {
        const char Letter = Steps.Peek();
        if (Letter >= '0' && Letter <= '9') {
            // The first digit is still untaken, as Number must read it. Unsigned, because a minus
            // is a key: "5-3" is five ticks, the minus key, three ticks.
            RunTicks(Game, Clock, Steps.Number(false));
            continue;
        }
        const std::optional<std::uint16_t> Key = KeyOf(Letter);
        if (Letter != '.' && Letter != 'r' && Letter != 'g' && !Key) {
            Steps.Fail(std::string("no step '") + Letter + "'");
        }
        Steps.Take();
        if (Letter == '.') {
            RunTicks(Game, Clock, 1);
        } else if (Key) {
            Game.KeyDown(*Key);
        } else {
            Put(Steps, Letter == 'r' ? Game.RedRider : Game.GreenRider);
        }
    }
}

} // namespace headless
