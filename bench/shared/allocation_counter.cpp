#include "bench/shared/allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// The replaced operators below are the only way to see every allocation, so the count has to
// live at namespace scope; it belongs to the benchmark binary alone, never to the game.
namespace {

std::atomic<std::uint64_t> Allocations{0};

void* Allocate(std::size_t Size)
{
    Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* Block = std::malloc(Size == 0 ? 1 : Size)) {
        return Block;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t Size, std::align_val_t Alignment)
{
    Allocations.fetch_add(1, std::memory_order_relaxed);
    const auto Align = static_cast<std::size_t>(Alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t Rounded = (Size + Align - 1) / Align * Align;
    if (void* Block = std::aligned_alloc(Align, Rounded == 0 ? Align : Rounded)) {
        return Block;
    }
    throw std::bad_alloc();
}

} // namespace

namespace bench {

std::uint64_t AllocationCount()
{
    return Allocations.load(std::memory_order_relaxed);
}

} // namespace bench

void* operator new(std::size_t Size)
{
    return Allocate(Size);
}

void* operator new[](std::size_t Size)
{
    return Allocate(Size);
}

void* operator new(std::size_t Size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(Size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t Size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(Size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new(std::size_t Size, std::align_val_t Alignment)
{
    return AllocateAligned(Size, Alignment);
}

void* operator new[](std::size_t Size, std::align_val_t Alignment)
{
    return AllocateAligned(Size, Alignment);
}

void operator delete(void* Block) noexcept
{
    std::free(Block);
}

void operator delete[](void* Block) noexcept
{
    std::free(Block);
}

void operator delete(void* Block, std::size_t) noexcept
{
    std::free(Block);
}

void operator delete[](void* Block, std::size_t) noexcept
{
    std::free(Block);
}

void operator delete(void* Block, std::align_val_t) noexcept
{
    std::free(Block);
}

void operator delete[](void* Block, std::align_val_t) noexcept
{
    std::free(Block);
}

void operator delete(void* Block, std::size_t, std::align_val_t) noexcept
{
    std::free(Block);
}

void operator delete[](void* Block, std::size_t, std::align_val_t) noexcept
{
    std::free(Block);
}
