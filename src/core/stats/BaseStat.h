#pragma once
#include <any>
#include <stdexcept>
#include <string>

#include "core/stats/StatType.h"
#include "platform/core/Event.h"

namespace Tovane::Plugins::TovStats::Models {

/// A value read or written as a type other than its stat's kind, or a stat of a kind the store
/// cannot keep. Thrown to the caller.
class InvalidCastException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A typed player value that knows its kind, its bounds and whether it changed since it was last
/// saved. Get and Set take the stat's own kind only (InvalidCastException otherwise).
class BaseStat {
public:
    virtual ~BaseStat() = default;

    /// Raised whenever IsDirty is set to true, that is once for every write that changed the value.
    Engine::Event<> Changed;

    bool IsDirty() const { return _isDirty; }
    /// Stores the flag; setting true raises Changed.
    void SetIsDirty(bool value);
    /// Clears the flag without raising anything (after a save).
    void ClearDirty() { _isDirty = false; }

    /// The value; T must be the stat's kind.
    template <class T> T Get() const {
        ValidateType(StatType::Of<T>());
        return std::any_cast<T>(GetValue());
    }
    /// Writes the value (clamped to the bounds where the kind has them); true when it changed, which
    /// marks the stat dirty and raises Changed. T must be the stat's kind.
    template <class T> bool Set(const T& value) {
        ValidateType(StatType::Of<T>());
        return SetValue(std::any(value));
    }

    virtual StatType GetStatType() const = 0;
    /// Throws InvalidCastException unless type is GetStatType().
    virtual void ValidateType(const StatType& type) const;
    /// The value as logs show it.
    virtual std::string ValueText() const = 0;

protected:
    /// The value boxed as the stat's kind.
    virtual std::any GetValue() const = 0;
    /// value holds the stat's kind.
    virtual bool SetValue(const std::any& value) = 0;

    /// Marks the stat changed: dirty, and Changed raised.
    bool MarkChanged() {
        SetIsDirty(true);
        return true;
    }

private:
    bool _isDirty = false;
};

} // namespace Tovane::Plugins::TovStats::Models
