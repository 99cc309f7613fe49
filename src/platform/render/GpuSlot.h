#pragma once
#include <cstdint>

namespace Engine {

/// Where a backend keeps the GPU copy of a texture or mesh: the backend's id (so a copy made by
/// an earlier backend, whose context is gone, is never used), its object names and the version
/// of the data it holds. Only backends read or write it.
struct GpuSlot {
    std::uint64_t backend = 0;
    std::uint32_t names[3] = {0, 0, 0};
    std::uint32_t version = 0;
};

} // namespace Engine
