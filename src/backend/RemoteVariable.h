#pragma once
#include <string>

#include "runtime/logging/TovLog.h"

namespace Tovane::GameMaster {

/// A named tuning value with a built-in default that follows the remote settings: it takes the
/// delivered value whenever settings are received (and at construction, when some are held already).
/// An empty key makes it a constant. Not copyable: it is subscribed by address.
class RemoteVariable {
public:
    /// The key looked up in the remote settings; empty: the variable never changes.
    std::string RemoteKey;

    virtual ~RemoteVariable();
    RemoteVariable(const RemoteVariable&) = delete;
    RemoteVariable& operator=(const RemoteVariable&) = delete;

    /// Re-reads the value when settings are held: the delivered value when they have the key, else
    /// the error "Key: '{key}' does not exist in TovRemoteSettings." and the value is kept. The
    /// argument is not used.
    void TryUpdateValue(bool isSuccess);

    /// The current value as text.
    virtual std::string ConvertToString() const = 0;
    /// Takes the value from the remote settings.
    virtual void UpdateValue() = 0;

    std::string ToString() const { return ConvertToString(); }
    operator std::string() const { return ConvertToString(); }

protected:
    explicit RemoteVariable(std::string remoteKey);
    /// The last step of construction, run by the concrete class once it can update itself: unless
    /// the key is empty, takes settings held already and follows every later delivery.
    void Follow();

    Logging::TovLog _log{"RemoteVariable", Logging::DebugLevels::Debug};
};

/// The typed part of a remote variable: its default and current value.
template <class T> class TypedRemoteVariable : public RemoteVariable {
public:
    /// The built-in default.
    T DefaultValue;
    /// The current value; starts as DefaultValue.
    T Value;

    const T& Default() const { return DefaultValue; }
    operator T() const { return Value; }

protected:
    TypedRemoteVariable(std::string remoteKey, T defaultValue)
        : RemoteVariable(std::move(remoteKey)), DefaultValue(defaultValue), Value(std::move(defaultValue)) {}
};

/// A remote bool; text "True" / "False".
class RemoteBool final : public TypedRemoteVariable<bool> {
public:
    RemoteBool(std::string remoteKey, bool defaultValue);
    std::string ConvertToString() const override { return Value ? "True" : "False"; }
    void UpdateValue() override;
};

/// A remote single-precision number; text in general format ("2.5").
class RemoteFloat final : public TypedRemoteVariable<float> {
public:
    RemoteFloat(std::string remoteKey, float defaultValue);
    std::string ConvertToString() const override;
    void UpdateValue() override;
};

/// A remote 32-bit integer; decimal text.
class RemoteInt final : public TypedRemoteVariable<int> {
public:
    RemoteInt(std::string remoteKey, int defaultValue);
    std::string ConvertToString() const override { return std::to_string(Value); }
    void UpdateValue() override;
};

/// A remote text.
class RemoteString final : public TypedRemoteVariable<std::string> {
public:
    RemoteString(std::string remoteKey, std::string defaultValue);
    std::string ConvertToString() const override { return Value; }
    void UpdateValue() override;
};

} // namespace Tovane::GameMaster
