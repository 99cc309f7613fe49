#include "platform/core/Object.h"

#include "platform/core/Loop.h"

namespace Engine {
namespace {
std::int64_t NextInstanceId() {
    static std::int64_t next = 0;
    return ++next;
}
} // namespace

Object::Object(std::string name) : _name(std::move(name)), _instanceId(NextInstanceId()) {}

Object::~Object() {
    if (!_block) return;
    _block->target = nullptr;
    if (--_block->refs == 0) delete _block;
}

void ReleaseRefBlock(RefBlock* block) {
    if (--block->refs == 0 && !block->target) delete block;
}

RefBlock* Object::AcquireBlock() {
    if (!_block) _block = new RefBlock{this, 1}; // the object's own hold
    ++_block->refs;
    return _block;
}

void Object::Destroy(Object* obj) {
    if (!obj || obj->_destroyRequested) return;
    obj->_destroyRequested = true;
    Loop::Instance().QueueDestroy(obj);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    obj->_destroyRequested = true;
    obj->DestroyNow();
}

} // namespace Engine
