#pragma once
#include <cstdint>
#include <string>

namespace Engine {

class Object;

/// Shared between an object and the references to it; outlives the object while references remain.
struct RefBlock {
    Object* target;
    std::uint32_t refs;
};

/// Drops one reference hold; frees the block when it was the last and the object is gone. Out of
/// line: inlined into two neighbouring Ref destructors, g++ 12 at -O2 takes the guarded delete of
/// the first for a use after free in the second and fails the release build.
void ReleaseRefBlock(RefBlock* block);

/// Base of every scene object and component: a name, a unique instance id, deferred destruction.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// Unique for the life of the process.
    std::int64_t GetInstanceID() const { return _instanceId; }
    /// True once Destroy was called (the object is still there until the end of the frame).
    bool IsDestroyRequested() const { return _destroyRequested; }

    /// Destroys the object at the end of the current frame. Null or already destroyed: nothing.
    static void Destroy(Object* obj);
    /// Destroys the object now (tools and tests).
    static void DestroyImmediate(Object* obj);
    /// Keeps a root scene object (or the root of a component's object) across scene loads.
    static void DontDestroyOnLoad(Object* obj);

    RefBlock* AcquireBlock();

protected:
    /// Runs the destruction of this object; called by Destroy at the end of the frame and by
    /// DestroyImmediate.
    virtual void DestroyNow() = 0;
    friend class Loop;

private:
    std::string _name;
    std::int64_t _instanceId;
    bool _destroyRequested = false;
    /// Holds the object's own reference from construction to destruction.
    RefBlock* _block;
};

/// A weak reference to an engine object: reads as null once the target is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _block(target ? static_cast<Object*>(target)->AcquireBlock() : nullptr) {}
    Ref(const Ref& other) : _block(other._block) { Retain(); }
    Ref(Ref&& other) noexcept : _block(other._block) { other._block = nullptr; }
    template <class U> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}
    ~Ref() { Release(); }

    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Release();
            _block = other._block;
            Retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Release();
            _block = other._block;
            other._block = nullptr;
        }
        return *this;
    }

    /// The target, or null when there is none or it was destroyed.
    T* get() const { return _block && _block->target ? static_cast<T*>(_block->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    void Retain() {
        if (_block) ++_block->refs;
    }
    void Release() {
        if (_block) ReleaseRefBlock(_block);
        _block = nullptr;
    }

    RefBlock* _block = nullptr;
};

} // namespace Engine
