#pragma once
#include <functional>

namespace TovGenerics::Utilities {

/// Something that happens once: Await runs the callback at once when it has happened already, else
/// once when it happens. IAwaitable<> passes nothing, IAwaitable<TData> passes the data of the moment.
template <class TData = void> class IAwaitable {
public:
    virtual ~IAwaitable() = default;
    virtual void Await(std::function<void(TData)> callback) = 0;
};

template <> class IAwaitable<void> {
public:
    virtual ~IAwaitable() = default;
    virtual void Await(std::function<void()> callback) = 0;
};

} // namespace TovGenerics::Utilities
