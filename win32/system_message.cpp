/*
 * Turns Windows error codes into UTF-8 text and throws that text for the calling thread's last
 * error.
 */
#include "win32/system_message.h"

#include "win32/wide_text.h"
#include "win32/windows_api.h"

#include <stdexcept>

namespace win32 {

std::string SystemMessage(std::uint32_t ErrorCode)
{
    wchar_t* Buffer = nullptr;
    // Windows allocates the text and writes its address into Buffer, hence the cast; LocalFree
    // releases it once ToUtf8 has made its copy.
    const DWORD Length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, ErrorCode, 0, reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
    if (Length == 0) {
        // No text was found, so Buffer holds nothing to free: code 12345 gives "Error 12345".
        return "Error " + std::to_string(ErrorCode);
    }
    std::wstring_view Text(Buffer, Length);
    while (!Text.empty() && (Text.back() == L'\n' || Text.back() == L'\r')) {
        Text.remove_suffix(1);
    }
    std::string Message = ToUtf8(Text);
    LocalFree(Buffer);
    return Message;
}

void ThrowSystemError(const char* What)
{
    throw std::runtime_error(std::string(What) + ": " + SystemMessage(GetLastError()));
}

} // namespace win32
