#pragma once

#include <string>
#include <string_view>

namespace win32 {

// The program's texts are UTF-8; the wide (W) calls of Windows take UTF-16. Each text is
// converted on its own: a cut or invalid sequence becomes U+FFFD and never reaches the next.
std::wstring ToWide(std::string_view Utf8);

std::string ToUtf8(std::wstring_view Wide);

} // namespace win32
