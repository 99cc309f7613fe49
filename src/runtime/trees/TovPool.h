#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace TovGenerics {

template <class T = void> class TovPool;

/// The type-erased base of every TovPool<T>.
template <> class TovPool<void> {
public:
    virtual ~TovPool() = default;
    /// The element type of the pool.
    virtual const std::type_info& GetType() const = 0;
};

/// Recycles plain objects. The pool owns every object it created; GetObject lends one out until it is
/// handed back with ReturnObjectToPool. Objects are not reset in between: callers re-initialise them.
template <class T> class TovPool final : public TovPool<> {
public:
    /// initialObjectCount: the capacity reserved for lent-out objects.
    explicit TovPool(int initialObjectCount) { SetObjectCount(initialObjectCount); }
    TovPool(const TovPool&) = delete;
    TovPool& operator=(const TovPool&) = delete;

    /// The oldest idle object, or a new default-constructed one when none is idle.
    T* GetObject() {
        if (_inactiveObjects.empty()) {
            _objects.push_back(std::make_unique<T>());
            _inactiveObjects.push_back(_objects.back().get());
        }
        T* object = _inactiveObjects.front();
        _inactiveObjects.erase(_inactiveObjects.begin());
        _activeObjects.push_back(object);
        return object;
    }

    /// Makes a lent-out object idle again. An object that is not lent out (returned twice, or not from
    /// this pool) is ignored, so it can never be lent to two callers at once.
    void ReturnObjectToPool(T* object) {
        auto it = std::find(_activeObjects.begin(), _activeObjects.end(), object);
        if (it == _activeObjects.end()) return;
        _activeObjects.erase(it);
        _inactiveObjects.push_back(object);
    }

    /// ReturnObjectToPool as a callback; valid while the pool lives.
    std::function<void(T*)> GetGarbageCollector() {
        return [this](T* object) { ReturnObjectToPool(object); };
    }

    /// Reserves room for count lent-out objects.
    void SetObjectCount(int count) { _activeObjects.reserve(static_cast<std::size_t>(std::max(count, 0))); }

    const std::type_info& GetType() const override { return typeid(T); }

private:
    std::vector<std::unique_ptr<T>> _objects;
    std::vector<T*> _activeObjects;
    std::vector<T*> _inactiveObjects;
};

} // namespace TovGenerics
