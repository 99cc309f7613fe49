/*
 * Keeps the stats in a vector searched from the front, so insertion order survives and a lookup
 * costs time in proportion to the number of entries. Add and Replace advance StatRevision only
 * after the entry has changed, so a rejected call leaves the revision alone.
 */
#include "core/stats/StatDictionary.h"

#include <algorithm>
#include <stdexcept>

#include "core/stats/StatRevision.h"

namespace Tovane::Plugins::TovStats {

std::vector<StatDictionary::Entry>::const_iterator StatDictionary::Locate(std::string_view key) const {
    return std::find_if(_entries.begin(), _entries.end(), [key](const Entry& e) { return e.first == key; });
}

void StatDictionary::Add(std::string key, std::shared_ptr<Models::BaseStat> stat) {
    if (!stat) throw std::invalid_argument("A stat for the key " + key + " is null.");
    if (ContainsKey(key)) throw std::invalid_argument("A stat with the key " + key + " is present already.");
    // The checks and their messages still read key and stat, so both are moved only here.
    _entries.emplace_back(std::move(key), std::move(stat));
    StatRevision::Advance();
}

Models::BaseStat* StatDictionary::Find(std::string_view key) const {
    auto it = Locate(key);
    return it == _entries.end() ? nullptr : it->second.get();
}

void StatDictionary::Replace(std::string_view key, std::shared_ptr<Models::BaseStat> stat) {
    auto it = Locate(key);
    if (it == _entries.end()) throw std::out_of_range("The key " + std::string(key) + " is not registered.");
    if (!stat) throw std::invalid_argument("A stat for the key " + std::string(key) + " is null.");
    // Locate yields a const iterator, so its position becomes an index to reach the writable
    // entry. Other owners keep the old stat alive, but a plain reference from At does not.
    _entries[static_cast<std::size_t>(it - _entries.begin())].second = std::move(stat);
    StatRevision::Advance();
}

Models::BaseStat& StatDictionary::At(std::string_view key) const {
    Models::BaseStat* stat = Find(key);
    if (!stat) throw std::out_of_range("The key " + std::string(key) + " is not registered.");
    return *stat;
}

} // namespace Tovane::Plugins::TovStats
