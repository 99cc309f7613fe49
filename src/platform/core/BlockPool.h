#pragma once
#include <cstddef>

namespace Engine {

/// Keeps freed small blocks (routine frames, reference blocks) by size class for the next blocks of
/// that size, so that starting a routine or taking a first reference once the game is warm allocates
/// nothing. Per thread. The engine hands the kept blocks back when it shuts down; blocks still in use
/// then are kept again when they are freed.
class BlockPool {
public:
    BlockPool() = delete;

    static void* Allocate(std::size_t size);
    /// size: the one Allocate was given.
    static void Deallocate(void* block, std::size_t size) noexcept;
    /// Frees every kept block.
    static void Release() noexcept;
};

} // namespace Engine
