// libFuzzer entry: every input is a script of keys, ticks, rider placements and clock failures,
// played from the state of a fresh program with the rules checked after each step.
#include "script_player.h"

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    FuzzedDataProvider Input(Data, Size);
    static fuzz::ScriptPlayer Player;
    Player.Play(Input);
    return 0;
}
