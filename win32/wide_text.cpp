/*
 * Converts text between UTF-8 and UTF-16 with Windows' own converters, passing explicit lengths so
 * that no terminator is needed or counted.
 */
#include "win32/wide_text.h"

#include "win32/windows_api.h"

namespace win32 {

std::wstring ToWide(std::string_view Utf8)
{
    // The converter treats a length of zero as an error, so empty text is answered here.
    if (Utf8.empty()) {
        return {};
    }
    // UTF-16 never needs more units than UTF-8 has bytes.
    std::wstring Out(Utf8.size(), L'\0');
    const int Units = MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()),
                                          Out.data(), static_cast<int>(Out.size()));
    // Cuts the unused tail: a two-byte "é" reserves two units and fills one.
    Out.resize(static_cast<std::size_t>(Units));
    return Out;
}

std::string ToUtf8(std::wstring_view Wide)
{
    if (Wide.empty()) {
        return {};
    }
    const int Size = static_cast<int>(Wide.size());
    // Without an output buffer this call only counts the bytes needed.
    const int Bytes =
        WideCharToMultiByte(CP_UTF8, 0, Wide.data(), Size, nullptr, 0, nullptr, nullptr);
    std::string Out(static_cast<std::size_t>(Bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Wide.data(), Size, Out.data(), Bytes, nullptr, nullptr);
    return Out;
}

} // namespace win32
