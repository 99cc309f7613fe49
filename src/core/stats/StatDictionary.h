#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/stats/BaseStat.h"

namespace Tovane::Plugins::TovStats {

/// Stats by key, in insertion order. Entries are shared: a handle or a test may hold a stat while
/// loading replaces the registry's entry with a new object.
class StatDictionary {
public:
    using Entry = std::pair<std::string, std::shared_ptr<Models::BaseStat>>;

    /// Appends the entry; throws std::invalid_argument for a key that is present or a null stat.
    void Add(std::string key, std::shared_ptr<Models::BaseStat> stat);
    /// The stat under the key, or null.
    Models::BaseStat* Find(std::string_view key) const;
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    /// Puts a new stat in the key's place (same position); throws std::out_of_range for a missing key.
    void Replace(std::string_view key, std::shared_ptr<Models::BaseStat> stat);
    /// The stat under the key; throws std::out_of_range for a missing key.
    Models::BaseStat& At(std::string_view key) const;

    int Count() const { return static_cast<int>(_entries.size()); }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

private:
    std::vector<Entry>::const_iterator Locate(std::string_view key) const;

    std::vector<Entry> _entries;
};

} // namespace Tovane::Plugins::TovStats
