#pragma once

#include <QString>
#include <string_view>

namespace window {

// The program's UTF-8 texts as Qt strings.
inline QString FromUtf8(std::string_view Utf8)
{
    return QString::fromUtf8(Utf8.data(), static_cast<qsizetype>(Utf8.size()));
}

} // namespace window
