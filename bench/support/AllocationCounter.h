#pragma once
#include <cstddef>

namespace Bench {

/// Heap allocations made by the whole process so far. Linking this library replaces the global
/// operator new/delete with counting ones over malloc/free.
std::size_t AllocationCount();

} // namespace Bench
