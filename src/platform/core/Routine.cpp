/*
 * Owns one coroutine frame per object: stepping resumes it, moving hands it over, and destruction
 * frees it along with its locals.
 */
#include "platform/core/Routine.h"

namespace Engine {

Routine::Routine(Handle handle) : _handle(handle) {
    // The first pointer of a coroutine frame is its resume function: one per routine definition.
    _definition = *static_cast<void* const*>(handle.address());
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
        _definition = other._definition;
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

bool Routine::MoveNext() {
    if (!_handle || _handle.done()) return false;
    _handle.resume();
    // Taking the error out of the promise rethrows it once; the body has then reached its final
    // suspend, so a further MoveNext returns false.
    if (_handle.promise().error) std::rethrow_exception(std::exchange(_handle.promise().error, {}));
    return !_handle.done();
}

YieldInstruction& Routine::Current() {
    return _handle.promise().current;
}

bool Routine::done() const {
    return !_handle || _handle.done();
}

} // namespace Engine
