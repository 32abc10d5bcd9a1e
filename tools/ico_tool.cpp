// Build step: writes the program's icon as a Windows .ico, with no toolkit, so that any build
// (a cross build for Windows included) can make it on the build machine; and, when asked, the
// same file as a data: URL, for the web page's icon.
//   zorveni_ico_tool OUTPUT.ico [OUTPUT.url]

#include "program/ico_file.h"
#include "program/main_icon.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Base64(const std::vector<std::uint8_t>& Bytes)
{
    constexpr std::string_view Alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string Out;
    for (std::size_t At = 0; At < Bytes.size(); At += 3) {
        const std::size_t Left = Bytes.size() - At;
        std::uint32_t Group = std::uint32_t{Bytes[At]} << 16;
        if (Left > 1) {
            Group |= std::uint32_t{Bytes[At + 1]} << 8;
        }
        if (Left > 2) {
            Group |= Bytes[At + 2];
        }
        Out += Alphabet[(Group >> 18) & 63U];
        Out += Alphabet[(Group >> 12) & 63U];
        Out += Left > 1 ? Alphabet[(Group >> 6) & 63U] : '=';
        Out += Left > 2 ? Alphabet[Group & 63U] : '=';
    }
    return Out;
}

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
    if (Argc != 2 && Argc != 3) {
        std::fprintf(stderr, "usage: zorveni_ico_tool OUTPUT.ico [OUTPUT.url]\n");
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
    if (Argc == 3) {
        const std::string Url = "data:image/x-icon;base64," + Base64(Ico);
        if (!Write(Argv[2], Url.data(), Url.size())) {
            return 1;
        }
    }
    return 0;
}
