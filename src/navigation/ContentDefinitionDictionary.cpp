/*
 * Maps content types to views for the content managers. Restore rebuilds the map from the two
 * arrays the scene stores, and Find and At look a view up in it. Add writes to the map alone, so
 * the next Restore drops what it added.
 */
#include "navigation/ContentDefinitionDictionary.h"

#include <stdexcept>

#include "runtime/utilities/SerializedArrays.h"

namespace Tovane::Navigation {

void ContentDefinitionDictionary::Restore() {
    _map.clear();
    TovGenerics::Utilities::SerializedArrays<std::string, Engine::Ref<ContentBase>> stored{keys, values};
    stored.Restore([this](const std::string& contentType, const Engine::Ref<ContentBase>& view) {
        // False tells the helper that the key was taken; emplace has then kept the first view.
        return _map.emplace(contentType, view).second;
    });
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
