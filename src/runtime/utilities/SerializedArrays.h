#pragma once
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Debug.h"

namespace TovGenerics::Utilities {

/// The map's keys in its order.
template <class Map> std::vector<typename Map::key_type> KeysOf(const Map& map) {
    std::vector<typename Map::key_type> keys;
    keys.reserve(map.size());
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

/// The map's values in its order.
template <class Map> std::vector<typename Map::mapped_type> ValuesOf(const Map& map) {
    std::vector<typename Map::mapped_type> values;
    values.reserve(map.size());
    for (const auto& entry : map)
        values.push_back(entry.second);
    return values;
}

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
        keys = KeysOf(map);
        values = ValuesOf(map);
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
