#include "platform/core/Object.h"

#include <new>

#include "platform/core/BlockPool.h"
#include "platform/core/Loop.h"

namespace Engine {
namespace {
std::int64_t NextInstanceId() {
    static std::int64_t next = 0;
    return ++next;
}

// Objects come and go in play: their blocks are pooled.
RefBlock* NewBlock(Object* target) {
    return new (BlockPool::Allocate(sizeof(RefBlock))) RefBlock{target, 1};
}

void DeleteBlock(RefBlock* block) {
    BlockPool::Deallocate(block, sizeof(RefBlock));
}
} // namespace

// The block comes with the object, so that no first reference taken in play allocates.
Object::Object(std::string name)
    : _name(std::move(name)), _instanceId(NextInstanceId()), _block(NewBlock(this)) {}

Object::~Object() {
    _block->target = nullptr;
    if (--_block->refs == 0) DeleteBlock(_block);
}

void ReleaseRefBlock(RefBlock* block) {
    if (--block->refs == 0 && !block->target) DeleteBlock(block);
}

RefBlock* Object::AcquireBlock() {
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
