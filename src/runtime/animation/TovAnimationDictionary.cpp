/*
 * Looks packages up by a linear search over the pairs, the first match winning.
 */
#include "runtime/animation/TovAnimationDictionary.h"

namespace Tovane::Animation {

TovAnimationPackage* TovAnimationDictionary::Find(std::string_view key) {
    for (std::size_t i = 0; i < _keys.size() && i < _values.size(); ++i)
        if (_keys[i] == key) return &_values[i];
    return nullptr;
}

void TovAnimationDictionary::Set(const std::string& key, const TovAnimationPackage& package) {
    if (TovAnimationPackage* present = Find(key)) {
        *present = package;
        return;
    }
    // Evens out arrays of unequal length so the new pair lines up: three keys with two values lose
    // the third key.
    _keys.resize(_values.size());
    _keys.push_back(key);
    _values.push_back(package);
}

} // namespace Tovane::Animation
