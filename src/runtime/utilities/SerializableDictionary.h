#pragma once
#include <algorithm>
#include <map>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "runtime/utilities/DrawableDictionary.h"
#include "runtime/utilities/SerializedArrays.h"

namespace TovGenerics::Utilities {

/// A dictionary that can be stored as two parallel arrays and restored from them. Enumerates in key
/// order. Errors thrown to the caller: Add of a present key (std::invalid_argument), reading a missing
/// key with operator[] and CopyTo into an array too small (std::out_of_range).
template <class TKey, class TValue> class SerializableDictionary : public DrawableDictionary {
public:
    using Map = std::map<TKey, TValue>;
    using value_type = typename Map::value_type;
    using const_iterator = typename Map::const_iterator;
    using Pair = std::pair<TKey, TValue>;

    /// The stored form, filled by OnBeforeSerialize and read back by OnAfterDeserialize.
    SerializedArrays<TKey, TValue> serialized;

    int Count() const { return static_cast<int>(_map.size()); }
    bool IsReadOnly() const { return false; }

    /// Throws std::invalid_argument when the key is present already.
    void Add(const TKey& key, const TValue& value) {
        if (!_map.emplace(key, value).second)
            throw std::invalid_argument("SerializableDictionary: the key is present already");
    }
    void Add(const value_type& pair) { Add(pair.first, pair.second); }

    bool ContainsKey(const TKey& key) const { return _map.contains(key); }
    /// The key is present and its value equals the pair's.
    bool Contains(const value_type& pair) const {
        auto at = _map.find(pair.first);
        return at != _map.end() && at->second == pair.second;
    }

    std::vector<TKey> Keys() const { return KeysOf(_map); }
    std::vector<TValue> Values() const { return ValuesOf(_map); }

    /// False for a missing key.
    bool Remove(const TKey& key) { return _map.erase(key) > 0; }
    /// Removes the entry only when the key is present with an equal value.
    bool Remove(const value_type& pair) { return Contains(pair) && Remove(pair.first); }

    /// The value for the key; false and TValue{} when it is missing.
    bool TryGetValue(const TKey& key, TValue& outValue) const {
        auto at = _map.find(key);
        outValue = at == _map.end() ? TValue{} : at->second;
        return at != _map.end();
    }

    /// Throws std::out_of_range for a missing key.
    const TValue& operator[](const TKey& key) const {
        auto at = _map.find(key);
        if (at == _map.end()) throw std::out_of_range("SerializableDictionary: the key is not present");
        return at->second;
    }
    /// Stores the value under the key, adding or replacing.
    void Set(const TKey& key, const TValue& value) { _map.insert_or_assign(key, value); }
    /// The stored value, for changing in place; null for a missing key.
    TValue* Find(const TKey& key) {
        auto at = _map.find(key);
        return at == _map.end() ? nullptr : &at->second;
    }

    void Clear() { _map.clear(); }

    /// Copies the entries into array from arrayIndex on; throws std::out_of_range when they do not fit.
    void CopyTo(std::span<Pair> array, int arrayIndex) const {
        if (arrayIndex < 0 || array.size() < static_cast<std::size_t>(arrayIndex) + _map.size())
            throw std::out_of_range("SerializableDictionary::CopyTo: the array is too small");
        std::copy(_map.begin(), _map.end(), array.begin() + arrayIndex);
    }

    const_iterator begin() const { return _map.begin(); }
    const_iterator end() const { return _map.end(); }

    /// Fills `serialized` from the entries (both arrays absent when empty).
    void OnBeforeSerialize() { serialized.Store(_map); }
    /// When `serialized` holds both arrays, replaces the entries with them (missing values become
    /// TValue{}) and drops the arrays.
    void OnAfterDeserialize() {
        if (!serialized.keys || !serialized.values) return;
        _map.clear();
        serialized.Restore(
            [this](const TKey& key, const TValue& value) { return _map.emplace(key, value).second; });
    }

private:
    Map _map;
};

} // namespace TovGenerics::Utilities
