// Build step: writes the program's icon as a Windows .ico, with no toolkit, so that any build
// (a cross build for Windows included) can make it on the build machine.
//   zorveni_ico_tool OUTPUT.ico

#include "program/ico_file.h"
#include "program/main_icon.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

int main(int Argc, char** Argv)
{
    if (Argc != 2) {
        std::fprintf(stderr, "usage: zorveni_ico_tool OUTPUT.ico\n");
        return 2;
    }
    const std::vector<std::uint8_t> Ico =
        program::EncodeIco16(program::MainIconSize, program::MainIconSize, program::MainIconArgb());
    std::ofstream File(Argv[1], std::ios::binary | std::ios::trunc);
    File.write(reinterpret_cast<const char*>(Ico.data()), static_cast<std::streamsize>(Ico.size()));
    File.close();
    if (Ico.empty() || !File) {
        std::fprintf(stderr, "zorveni_ico_tool: cannot write %s\n", Argv[1]);
        return 1;
    }
    return 0;
}
