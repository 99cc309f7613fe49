#pragma once
#include <algorithm>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/core/Event.h"
#include "runtime/utilities/IObservableModel.h"

namespace TovGenerics::Utilities {

/// A list that raises Changed after every change. When T is a pointer or shared_ptr to an
/// IObservableModel, the list also raises Changed whenever an item it holds raises PropertyChanged;
/// such items must outlive their place in the list. Index errors throw std::out_of_range.
template <class T> class ObservableList {
public:
    using const_iterator = typename std::vector<T>::const_iterator;
    using const_reference = typename std::vector<T>::const_reference;

    /// Raised after every change of the list or of an observed item.
    Engine::Event<> Changed;

    ObservableList() = default;
    /// Copies the other list's items in order and observes them; raises nothing. Subscribers to the
    /// other list's Changed are not copied.
    ObservableList(const ObservableList& other) {
        for (const T& item : other._items)
            Append(item);
    }
    ObservableList& operator=(const ObservableList&) = delete;
    /// Stops observing every item; raises nothing.
    ~ObservableList() {
        for (const T& item : _items)
            StopObserving(item, this, &ObservableList::RaiseChanged);
    }

    int Count() const { return static_cast<int>(_items.size()); }
    bool IsReadOnly() const { return false; }

    void Add(const T& item) {
        Append(item);
        Changed.Raise();
    }

    /// Removes the first equal item; false (and nothing raised) when there is none.
    bool Remove(const T& item) {
        auto at = std::find(_items.begin(), _items.end(), item);
        if (at == _items.end()) return false;
        RemoveAt(static_cast<int>(at - _items.begin()));
        return true;
    }

    void RemoveAt(int index) {
        CheckIndex(index);
        StopObserving(_items[index], this, &ObservableList::RaiseChanged);
        _items.erase(_items.begin() + index);
        Changed.Raise();
    }

    /// Empties the list, last item first, and raises Changed once.
    void Clear() {
        while (!_items.empty()) {
            StopObserving(_items.back(), this, &ObservableList::RaiseChanged);
            _items.pop_back();
        }
        Changed.Raise();
    }

    bool Contains(const T& item) const {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }

    /// Copies the items into array from arrayIndex on; throws std::out_of_range when they do not fit.
    void CopyTo(std::span<T> array, int arrayIndex) const {
        if (arrayIndex < 0 || array.size() < static_cast<std::size_t>(arrayIndex) + _items.size())
            throw std::out_of_range("ObservableList::CopyTo: the array is too small");
        std::copy(_items.begin(), _items.end(), array.begin() + arrayIndex);
    }

    const_reference operator[](int index) const {
        CheckIndex(index);
        return _items[index];
    }

    /// Replaces the item at index: the old item is no longer observed, the new one is.
    void Set(int index, const T& item) {
        CheckIndex(index);
        StopObserving(_items[index], this, &ObservableList::RaiseChanged);
        _items[index] = item;
        Observe(_items[index], this, &ObservableList::RaiseChanged);
        Changed.Raise();
    }

    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

private:
    void Append(const T& item) {
        _items.push_back(item);
        Observe(item, this, &ObservableList::RaiseChanged);
    }

    void CheckIndex(int index) const {
        if (index < 0 || index >= Count()) throw std::out_of_range("ObservableList: index out of range");
    }

    void RaiseChanged() { Changed.Raise(); }

    std::vector<T> _items;
};

} // namespace TovGenerics::Utilities
