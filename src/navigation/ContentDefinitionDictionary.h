#pragma once
#include <map>
#include <string>
#include <vector>

#include "navigation/ContentBase.h"

namespace Tovane::Navigation {

/// The map from content type to view, stored in the scene as two parallel arrays. Enumerates in key
/// order. A view that is destroyed reads as absent.
class ContentDefinitionDictionary {
public:
    /// The stored form, read at Restore.
    std::vector<std::string> keys;
    std::vector<Engine::Ref<ContentBase>> values;

    /// Replaces the entries with the stored arrays; a repeated key keeps its first view (logged).
    void Restore();
    /// Throws std::invalid_argument when the key is present already.
    void Add(const std::string& contentType, ContentBase* view);
    /// The view for the key; null when the key is missing or its view is gone.
    ContentBase* Find(const std::string& contentType) const;
    /// Throws std::out_of_range for a missing key; null when its view is gone.
    ContentBase* At(const std::string& contentType) const;
    bool ContainsKey(const std::string& contentType) const { return _map.contains(contentType); }
    const std::map<std::string, Engine::Ref<ContentBase>>& entries() const { return _map; }

    template <class V> void Fields(V& v) {
        v("keys", keys);
        v("values", values);
    }

private:
    std::map<std::string, Engine::Ref<ContentBase>> _map;
};

} // namespace Tovane::Navigation
