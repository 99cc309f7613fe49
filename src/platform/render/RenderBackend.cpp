#include "platform/render/RenderBackend.h"

namespace Engine {
namespace {
RenderBackend* current = nullptr;
std::uint64_t lastId = 0;
} // namespace

RenderBackend::RenderBackend() : _id(++lastId), _previous(current) {
    current = this;
}

RenderBackend::~RenderBackend() {
    // Backends may end in any order (a window replacing the headless one): unlink this one.
    if (current == this) {
        current = _previous;
        return;
    }
    for (RenderBackend* later = current; later; later = later->_previous)
        if (later->_previous == this) {
            later->_previous = _previous;
            return;
        }
}

RenderBackend* RenderBackend::Current() {
    return current;
}

void RenderBackend::ReleaseTexture(GpuSlot& slot) {
    if (current && slot.backend == current->_id) current->FreeTexture(slot);
    slot = {};
}

void RenderBackend::ReleaseMesh(GpuSlot& slot) {
    if (current && slot.backend == current->_id) current->FreeMesh(slot);
    slot = {};
}

} // namespace Engine
