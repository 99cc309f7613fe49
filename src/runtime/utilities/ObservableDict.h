#pragma once
#include <map>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "runtime/utilities/IObservableModel.h"
#include "runtime/utilities/SerializedArrays.h"

namespace TovGenerics::Utilities {

/// A dictionary that raises Changed after every change. When TValue is a pointer or shared_ptr to an
/// IObservableModel, it also raises Changed whenever a value it holds raises PropertyChanged; such
/// values must outlive their entry. Enumerates in key order.
/// Errors thrown to the caller: Add of a present key (std::invalid_argument), reading a missing key
/// with operator[] (std::out_of_range), CopyTo and Remove(pair), which are not supported
/// (std::logic_error).
template <class TKey, class TValue> class ObservableDict {
public:
    using Map = std::map<TKey, TValue>;
    using value_type = typename Map::value_type;
    using const_iterator = typename Map::const_iterator;

    /// Raised after every change of the dictionary or of an observed value.
    Engine::Event<> Changed;
    /// The stored form, filled by OnBeforeSerialize and read back by OnAfterDeserialize.
    SerializedArrays<TKey, TValue> serialized;

    ObservableDict() = default;
    /// Copies every key and value and observes the values; raises nothing.
    ObservableDict(const ObservableDict& other) {
        for (const auto& [key, value] : other._map)
            Insert(key, value);
    }
    ObservableDict& operator=(const ObservableDict&) = delete;
    /// Stops observing every value; raises nothing.
    ~ObservableDict() { StopObservingAll(); }

    std::vector<TKey> Keys() const { return KeysOf(_map); }
    std::vector<TValue> Values() const { return ValuesOf(_map); }
    int Count() const { return static_cast<int>(_map.size()); }
    bool IsReadOnly() const { return false; }

    /// Throws std::out_of_range for a missing key.
    const TValue& operator[](const TKey& key) const {
        auto at = _map.find(key);
        if (at == _map.end()) throw std::out_of_range("ObservableDict: the key is not present");
        return at->second;
    }

    /// Stores the value under the key (replacing and no longer observing an old one) and raises Changed.
    void Set(const TKey& key, const TValue& value) {
        auto at = _map.find(key);
        if (at == _map.end()) return Add(key, value);
        StopObserving(at->second, this, &ObservableDict::RaiseChanged);
        at->second = value;
        Observe(at->second, this, &ObservableDict::RaiseChanged);
        Changed.Raise();
    }

    /// Throws std::invalid_argument when the key is present already.
    void Add(const TKey& key, const TValue& value) {
        if (!Insert(key, value)) throw std::invalid_argument("ObservableDict: the key is present already");
        Changed.Raise();
    }
    void Add(const value_type& pair) { Add(pair.first, pair.second); }

    bool ContainsKey(const TKey& key) const { return _map.contains(key); }
    /// The key is present and its value equals the pair's.
    bool Contains(const value_type& pair) const {
        auto at = _map.find(pair.first);
        return at != _map.end() && at->second == pair.second;
    }

    /// False (and nothing raised) for a missing key.
    bool Remove(const TKey& key) {
        auto at = _map.find(key);
        if (at == _map.end()) return false;
        StopObserving(at->second, this, &ObservableDict::RaiseChanged);
        _map.erase(at);
        Changed.Raise();
        return true;
    }
    /// Not supported: throws std::logic_error.
    bool Remove(const value_type&) {
        throw std::logic_error("ObservableDict::Remove(pair) is not implemented");
    }
    /// Not supported: throws std::logic_error.
    void CopyTo(std::span<std::pair<TKey, TValue>>, int) const {
        throw std::logic_error("ObservableDict::CopyTo is not implemented");
    }

    /// The value for the key; false and TValue{} when it is missing.
    bool TryGetValue(const TKey& key, TValue& outValue) const {
        auto at = _map.find(key);
        outValue = at == _map.end() ? TValue{} : at->second;
        return at != _map.end();
    }

    /// Removes everything and raises Changed once.
    void Clear() {
        StopObservingAll();
        _map.clear();
        Changed.Raise();
    }

    const_iterator begin() const { return _map.begin(); }
    const_iterator end() const { return _map.end(); }

    /// Fills `serialized` from the entries (both arrays absent when empty).
    void OnBeforeSerialize() { serialized.Store(_map); }
    /// When `serialized` holds both arrays, replaces the entries with them (missing values become
    /// TValue{}) and drops the arrays. Raises nothing.
    void OnAfterDeserialize() {
        if (!serialized.keys || !serialized.values) return;
        StopObservingAll();
        _map.clear();
        serialized.Restore([this](const TKey& key, const TValue& value) { return Insert(key, value); });
    }

private:
    bool Insert(const TKey& key, const TValue& value) {
        auto [at, inserted] = _map.emplace(key, value);
        if (inserted) Observe(at->second, this, &ObservableDict::RaiseChanged);
        return inserted;
    }

    void StopObservingAll() {
        for (const auto& entry : _map)
            StopObserving(entry.second, this, &ObservableDict::RaiseChanged);
    }

    void RaiseChanged() { Changed.Raise(); }

    Map _map;
};

} // namespace TovGenerics::Utilities
