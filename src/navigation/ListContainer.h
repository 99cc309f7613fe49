#pragma once
#include <algorithm>
#include <string>
#include <vector>

namespace Tovane::Navigation {

/// A list of content types, as the scene stores it.
struct ListContainer {
    std::vector<std::string> List;

    bool Contains(const std::string& contentType) const {
        return std::find(List.begin(), List.end(), contentType) != List.end();
    }

    template <class V> void Fields(V& v) { v("List", List); }
};

/// Panel content type to the popup types allowed on that panel, stored as two parallel arrays. A panel
/// without an entry allows every popup.
struct PanelBlackListDictionary {
    std::vector<std::string> keys;
    std::vector<ListContainer> values;

    /// The allowed popups of the panel; null when the panel has no entry.
    const ListContainer* Find(const std::string& panelType) const {
        auto at = std::find(keys.begin(), keys.end(), panelType);
        auto index = static_cast<std::size_t>(at - keys.begin());
        return at == keys.end() || index >= values.size() ? nullptr : &values[index];
    }

    template <class V> void Fields(V& v) {
        v("keys", keys);
        v("values", values);
    }
};

} // namespace Tovane::Navigation
