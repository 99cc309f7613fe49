/*
 * Replaces the global operator new and delete so that heap allocations can be counted. The
 * replaced new forms, plain and aligned, go through one allocator that bumps a shared atomic
 * counter and takes memory from the C heap. The deletes free it without touching the counter, so a
 * caller measures a stretch of work by subtracting two readings.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocations{0};

void* Allocate(std::size_t size, std::size_t alignment) {
    // Counted before the memory is obtained, so a request that ends in bad_alloc counts too.
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for exhaustion below.
    if (size == 0) size = 1;
    // The plain forms pass alignment 0 and so never reach the division. aligned_alloc gets a
    // multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
    void* memory = alignment <= alignof(std::max_align_t)
                       ? std::malloc(size)
                       : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (!memory) throw std::bad_alloc();
    return memory;
}
} // namespace

std::size_t Bench::AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

// Not inlined: g++ would pair an inlined malloc with free and warn of a new/free mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    return Allocate(size, 0);
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return Allocate(size, 0);
}
[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t a) {
    return Allocate(size, static_cast<std::size_t>(a));
}
[[gnu::noinline]] void* operator new[](std::size_t size, std::align_val_t a) {
    return Allocate(size, static_cast<std::size_t>(a));
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
