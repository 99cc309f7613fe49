#pragma once
#include <string>

#include "core/stats/BaseStat.h"

namespace Tovane::Plugins::TovStats::Models {

/// A text stat; any different text is a change. The list, dictionary and object stats derive from
/// it and keep their content as its text.
class StringStat : public BaseStat {
public:
    std::string Current;

    explicit StringStat(std::string current) : Current(std::move(current)) {}

    StatType GetStatType() const override { return StatType::Of<std::string>(); }
    std::string ValueText() const override { return Current; }
    /// Takes the stored text as the content (loading); raises nothing.
    virtual void Reconstruct(const std::string& value) { Current = value; }

protected:
    std::any GetValue() const override { return Current; }
    bool SetValue(const std::any& value) override {
        return SetText(std::any_cast<const std::string&>(value));
    }
    /// Stores the text when it differs; true then (dirty, Changed raised).
    bool SetText(const std::string& text);
};

} // namespace Tovane::Plugins::TovStats::Models
