#pragma once
#include <list>
#include <memory>

namespace Tovane::Navigation {

/// A list used from both ends: Push and Pop at the front, Enqueue and Dequeue at the back. Entries
/// held by shared_ptr compare by the values they point to.
template <class T> class StackQueue {
public:
    void Push(T item) { _items.push_front(std::move(item)); }
    void Enqueue(T item) { _items.push_back(std::move(item)); }
    /// The front, removed; T{} when empty.
    T Pop() { return Take(_items.begin()); }
    /// The back, removed; T{} when empty.
    T Dequeue() { return _items.empty() ? T{} : Take(std::prev(_items.end())); }
    /// The front; T{} when empty.
    T PeekStack() const { return _items.empty() ? T{} : _items.front(); }
    /// The back; T{} when empty.
    T PeekQueue() const { return _items.empty() ? T{} : _items.back(); }
    bool CheckIfExists(const T& item) const {
        for (const T& each : _items)
            if (Equal(each, item)) return true;
        return false;
    }
    int Count() const { return static_cast<int>(_items.size()); }
    void Clear() { _items.clear(); }

private:
    T Take(typename std::list<T>::iterator at) {
        if (at == _items.end()) return T{};
        T item = std::move(*at);
        _items.erase(at);
        return item;
    }
    template <class U> static bool Equal(const std::shared_ptr<U>& a, const std::shared_ptr<U>& b) {
        return a && b ? *a == *b : a == b;
    }
    template <class U> static bool Equal(const U& a, const U& b) { return a == b; }

    std::list<T> _items;
};

} // namespace Tovane::Navigation
