// Preloaded into the program by start_up_test.py: refuses every allocation the size of the
// field's image (290 by 290 pixels of 4 bytes) as an exhausted heap would, and serves every
// other. The program so meets a field whose image cannot be made, and nothing else fails.
#include "duel/field.h"

#include <cerrno>
#include <cstddef>

namespace {

constexpr std::size_t FieldImageBytes =
    std::size_t{duel::FieldSize} * std::size_t{duel::FieldSize} * 4U;

} // namespace

// glibc's own allocator, under the name that the interposed malloc leaves free.
extern "C" void* __libc_malloc(std::size_t Size) noexcept;

extern "C" void* malloc(std::size_t Size) noexcept
{
    if (Size == FieldImageBytes) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_malloc(Size);
}
