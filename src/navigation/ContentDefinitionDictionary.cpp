#include "navigation/ContentDefinitionDictionary.h"

#include <stdexcept>

#include "platform/core/Debug.h"

namespace Tovane::Navigation {

void ContentDefinitionDictionary::Restore() {
    _map.clear();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Engine::Ref<ContentBase> view = i < values.size() ? values[i] : nullptr;
        if (!_map.emplace(keys[i], view).second)
            Engine::Debug::LogWarning("A content definition repeats the key " + keys[i] + "; dropped.");
    }
}

void ContentDefinitionDictionary::Add(const std::string& contentType, ContentBase* view) {
    if (!_map.emplace(contentType, view).second)
        throw std::invalid_argument("ContentDefinitionDictionary: the key is present already: " +
                                    contentType);
}

ContentBase* ContentDefinitionDictionary::Find(const std::string& contentType) const {
    auto at = _map.find(contentType);
    return at == _map.end() ? nullptr : at->second.get();
}

ContentBase* ContentDefinitionDictionary::At(const std::string& contentType) const {
    auto at = _map.find(contentType);
    if (at == _map.end())
        throw std::out_of_range("ContentDefinitionDictionary: the key is not present: " + contentType);
    return at->second.get();
}

} // namespace Tovane::Navigation
