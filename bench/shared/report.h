#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bench {

// The word a report line gives a goal.
inline const char* Verdict(bool Met)
{
    return Met ? "met" : "MISSED";
}

// A program's file name without its folders, as a report names it; either slash ends a folder.
template <class Char> std::basic_string<Char> FileNameOf(std::basic_string_view<Char> Path)
{
    constexpr Char Slashes[] = {Char('\\'), Char('/')};
    const std::size_t Slash = Path.find_last_of(Slashes, std::basic_string_view<Char>::npos, 2);
    return std::basic_string<Char>(Slash == Path.npos ? Path : Path.substr(Slash + 1));
}

inline std::string BaseName(std::string_view Path)
{
    return FileNameOf(Path);
}

inline std::wstring BaseName(std::wstring_view Path)
{
    return FileNameOf(Path);
}

} // namespace bench
