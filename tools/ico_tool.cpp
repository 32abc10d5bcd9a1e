// Build step: writes the program's icon as a Windows .ico, with no toolkit, so that any build
// (a cross build for Windows included) can make it on the build machine.
//   zorveni_ico_tool OUTPUT.ico

#include "program/ico_file.h"
#include "program/main_icon.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

bool Write(const char* Path, const char* Data, std::size_t Size)
{
    std::ofstream File(Path, std::ios::binary | std::ios::trunc);
    File.write(Data, static_cast<std::streamsize>(Size));
    File.close();
    if (!File) {
        std::fprintf(stderr, "zorveni_ico_tool: cannot write %s\n", Path);
        return false;
    }
    return true;
}

} // namespace

int main(int Argc, char** Argv)
{
    if (Argc != 2) {
        std::fprintf(stderr, "usage: zorveni_ico_tool OUTPUT.ico\n");
        return 2;
    }
    const std::vector<std::uint8_t> Ico =
        program::EncodeIco16(program::MainIconSize, program::MainIconSize, program::MainIconArgb());
    if (Ico.empty()) {
        std::fprintf(stderr, "zorveni_ico_tool: the icon cannot be encoded\n");
        return 1;
    }
    if (!Write(Argv[1], reinterpret_cast<const char*>(Ico.data()), Ico.size())) {
        return 1;
    }
    return 0;
}
