#include "win32/wide_text.h"

#include "win32/windows_api.h"

void ToWide(std::string_view Utf8, std::wstring& Out)
{
    // UTF-16 never needs more units than UTF-8 has bytes.
    Out.resize(Utf8.size());
    if (Utf8.empty()) {
        return;
    }
    const int Units = MultiByteToWideChar(CP_UTF8, 0, Utf8.data(), static_cast<int>(Utf8.size()),
                                          Out.data(), static_cast<int>(Out.size()));
    Out.resize(static_cast<std::size_t>(Units));
}

std::wstring ToWide(std::string_view Utf8)
{
    std::wstring Out;
    ToWide(Utf8, Out);
    return Out;
}

std::string ToUtf8(std::wstring_view Wide)
{
    if (Wide.empty()) {
        return {};
    }
    const int Size = static_cast<int>(Wide.size());
    const int Bytes =
        WideCharToMultiByte(CP_UTF8, 0, Wide.data(), Size, nullptr, 0, nullptr, nullptr);
    std::string Out(static_cast<std::size_t>(Bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, Wide.data(), Size, Out.data(), Bytes, nullptr, nullptr);
    return Out;
}
