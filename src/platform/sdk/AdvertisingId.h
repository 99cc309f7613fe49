#pragma once
#include <functional>
#include <string>

namespace Engine {

/// The desktop stand-in for the platform's advertising identifier: a random id made once and kept in
/// the data folder ("advertising-id"), delivered asynchronously as the phone platforms do.
class AdvertisingId {
public:
    using Callback = std::function<void(const std::string& id, bool trackingEnabled)>;

    /// Whether the user allows ad tracking; while false the id delivered is empty, as on the phones.
    static inline bool trackingEnabled = true;

    /// Delivers the id on the next frame of the running engine (dropped if the engine shuts down first).
    /// Without an engine the callback is not called.
    static void Request(Callback callback);
    /// The stored id, made on first use.
    static std::string StoredId();
};

} // namespace Engine
