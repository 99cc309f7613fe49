#pragma once
#include <map>
#include <optional>
#include <vector>

#include "platform/Debug.h"

namespace TovGenerics::Utilities {

/// The keys and values of a dictionary as two parallel arrays, the form in which the dictionary is
/// stored and restored. Present only between the store/restore hook and the serializer's work.
template <class TKey, class TValue> struct SerializedArrays {
    std::optional<std::vector<TKey>> keys;
    std::optional<std::vector<TValue>> values;

    /// Fills both arrays in the map's order; an empty map leaves both absent.
    void Store(const std::map<TKey, TValue>& map) {
        keys.reset();
        values.reset();
        if (map.empty()) return;
        keys.emplace();
        values.emplace();
        keys->reserve(map.size());
        values->reserve(map.size());
        for (const auto& [key, value] : map) {
            keys->push_back(key);
            values->push_back(value);
        }
    }

    /// When both arrays are present: calls add(key, value) for every key in order, with the value at
    /// the same index or TValue{} when the values array is shorter, then drops both arrays. add returns
    /// false for a key it holds already; that later value is dropped (logged). False when there was
    /// nothing to restore.
    template <class Add> bool Restore(Add add) {
        if (!keys || !values) return false;
        for (std::size_t i = 0; i < keys->size(); ++i) {
            if (!add((*keys)[i], i < values->size() ? TValue((*values)[i]) : TValue{}))
                Engine::Debug::LogWarning(
                    "A restored dictionary repeats a key; its later value was dropped.");
        }
        keys.reset();
        values.reset();
        return true;
    }
};

} // namespace TovGenerics::Utilities
