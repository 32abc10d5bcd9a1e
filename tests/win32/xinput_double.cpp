// A stand-in for the system's xinput1_4.dll, for the end-to-end tests under Wine: the pads are
// what a small file says, read anew on each call. The environment variable ZORVENI_PADS names
// the file (a Windows path). Its text: a number the test raises with each write, then one line
// a slot: "-" for an empty slot, or the buttons, the left stick's x and y as XInputGetState
// reports them (decimal). When a slot is read at a number it had not read before, the numbers
// each slot has read are written to the file's name with ".seen" added (through a file moved
// into place), so that the test knows the program has read what it wrote.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <windows.h>
#include <xinput.h>

namespace {

struct Pads {
    long Written = -1;
    std::array<bool, XUSER_MAX_COUNT> Here{};
    std::array<XINPUT_GAMEPAD, XUSER_MAX_COUNT> State{};
};

bool ReadPads(const char* Path, Pads& Out)
{
    std::FILE* In = std::fopen(Path, "r");
    if (In == nullptr) {
        return false;
    }
    bool Whole = std::fscanf(In, "%ld", &Out.Written) == 1;
    for (DWORD Slot = 0; Whole && Slot < XUSER_MAX_COUNT; ++Slot) {
        char First[16] = {};
        Whole = std::fscanf(In, "%15s", First) == 1;
        if (!Whole || std::string(First) == "-") {
            continue;
        }
        int X = 0;
        int Y = 0;
        Whole = std::fscanf(In, "%d %d", &X, &Y) == 2;
        Out.Here[Slot] = true;
        Out.State[Slot].wButtons = static_cast<WORD>(std::strtoul(First, nullptr, 10));
        Out.State[Slot].sThumbLX = static_cast<SHORT>(X);
        Out.State[Slot].sThumbLY = static_cast<SHORT>(Y);
    }
    std::fclose(In);
    return Whole;
}

// The number each slot last read. A DLL's exported functions have nowhere else to keep it.
std::array<long, XUSER_MAX_COUNT>& Seen()
{
    static std::array<long, XUSER_MAX_COUNT> Numbers{-1, -1, -1, -1};
    return Numbers;
}

void Acknowledge(const char* Path)
{
    const std::string Seen = std::string(Path) + ".seen";
    const std::string Writing = Seen + ".new";
    std::FILE* Out = std::fopen(Writing.c_str(), "w");
    if (Out == nullptr) {
        return;
    }
    for (const long Number : ::Seen()) {
        std::fprintf(Out, "%ld\n", Number);
    }
    std::fclose(Out);
    MoveFileExA(Writing.c_str(), Seen.c_str(), MOVEFILE_REPLACE_EXISTING);
}

} // namespace

extern "C" __declspec(dllexport) DWORD WINAPI XInputGetState(DWORD Slot, XINPUT_STATE* State)
{
    const char* Path = std::getenv("ZORVENI_PADS");
    Pads Now;
    if (Slot >= XUSER_MAX_COUNT || State == nullptr) {
        return ERROR_BAD_ARGUMENTS;
    }
    if (Path == nullptr || !ReadPads(Path, Now)) {
        return ERROR_DEVICE_NOT_CONNECTED;
    }
    if (Now.Written > Seen()[Slot]) {
        Seen()[Slot] = Now.Written;
        Acknowledge(Path);
    }
    if (!Now.Here[Slot]) {
        return ERROR_DEVICE_NOT_CONNECTED;
    }
    *State = XINPUT_STATE{};
    State->dwPacketNumber = static_cast<DWORD>(Now.Written);
    State->Gamepad = Now.State[Slot];
    return ERROR_SUCCESS;
}
