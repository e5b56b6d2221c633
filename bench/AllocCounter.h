#pragma once
// Heap allocations counted by the benchmark binary's replacement of operator new.
#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}  // namespace bench
