#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "runtime/animation/TovAnimationPackage.h"

namespace Tovane::Animation {

/// Named animation packages, stored as two parallel arrays (keys[i] names values[i]).
class TovAnimationDictionary {
public:
    /// The package of this name; null when there is none.
    TovAnimationPackage* Find(std::string_view key);
    /// Adds or replaces the package of this name.
    void Set(const std::string& key, const TovAnimationPackage& package);
    int Count() const { return static_cast<int>(_keys.size()); }

    template <class V> void Fields(V& v) {
        v("keys", _keys);
        v("values", _values);
    }

private:
    std::vector<std::string> _keys;
    std::vector<TovAnimationPackage> _values;
};

} // namespace Tovane::Animation
