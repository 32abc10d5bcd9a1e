#pragma once

#include <cstdint>
#include <string>

namespace win32 {

// The system's own text for an error code (from GetLastError), in UTF-8, in the user's
// language, without the line break Windows ends it with.
std::string SystemMessage(std::uint32_t ErrorCode);

// Throws std::runtime_error naming what failed, with the system's words for the last error.
[[noreturn]] void ThrowSystemError(const char* What);

} // namespace win32
