#include "platform/core/BlockPool.h"

#include <new>

namespace Engine {
namespace {

constexpr std::size_t kGranule = 16;
/// Blocks above kClasses * kGranule bytes are rare: they go to the heap directly.
constexpr std::size_t kClasses = 64;

// Under the address sanitizer blocks go to the heap, so that a block used after it was freed is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
constexpr bool kPooled = !__has_feature(address_sanitizer);
#else
constexpr bool kPooled = true;
#endif

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, so that a block freed after the thread's other locals are gone still finds it.
thread_local FreeBlock* freeLists[kClasses] = {};

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGranule;
}

} // namespace

void* BlockPool::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (!kPooled || sizeClass >= kClasses) return ::operator new(size);
    if (FreeBlock* block = freeLists[sizeClass]) {
        freeLists[sizeClass] = block->next;
        return block;
    }
    return ::operator new((sizeClass + 1) * kGranule);
}

void BlockPool::Deallocate(void* block, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    if (!kPooled || sizeClass >= kClasses) {
        ::operator delete(block);
        return;
    }
    freeLists[sizeClass] = new (block) FreeBlock{freeLists[sizeClass]};
}

void BlockPool::Release() noexcept {
    for (FreeBlock*& list : freeLists)
        while (FreeBlock* block = list) {
            list = block->next;
            ::operator delete(block);
        }
}

} // namespace Engine
