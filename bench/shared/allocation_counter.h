#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made by this process so far, through any form of operator new. Only a
// binary that links the counter has it: it replaces the global operator new.
std::uint64_t AllocationCount();

} // namespace bench
