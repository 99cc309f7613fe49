#pragma once
#include <memory>
#include <type_traits>

#include "platform/core/Event.h"

namespace TovGenerics::Utilities {

/// A model that raises PropertyChanged whenever one of its properties changes. Copying a model does
/// not copy who listens to it.
class IObservableModel {
public:
    virtual ~IObservableModel() = default;

    Engine::Event<> PropertyChanged;

protected:
    IObservableModel() = default;
    IObservableModel(const IObservableModel&) {}
    IObservableModel& operator=(const IObservableModel&) { return *this; }
};

/// Whether container items of type T are observed: pointers and shared pointers to non-const
/// IObservableModel types. Models are held by pointer so their address, and with it the
/// subscription, stays put while the container changes.
template <class T> struct IsObservableItem : std::false_type {};
template <class U>
struct IsObservableItem<U*>
    : std::bool_constant<std::is_base_of_v<IObservableModel, U> && !std::is_const_v<U>> {};
template <class U>
struct IsObservableItem<std::shared_ptr<U>>
    : std::bool_constant<std::is_base_of_v<IObservableModel, U> && !std::is_const_v<U>> {};

template <class T> inline constexpr bool IsObservableItemV = IsObservableItem<T>::value;

/// Subscribes owner->raise to the item's PropertyChanged when the item is an observed model.
template <class T, class Owner> void Observe(const T& item, Owner* owner, void (Owner::*raise)()) {
    static_assert(!std::is_base_of_v<IObservableModel, T>, "hold observable models by pointer or shared_ptr");
    if constexpr (IsObservableItemV<T>)
        if (item) item->PropertyChanged.Add(owner, raise);
}

/// Removes one subscription made by Observe.
template <class T, class Owner> void StopObserving(const T& item, Owner* owner, void (Owner::*raise)()) {
    if constexpr (IsObservableItemV<T>)
        if (item) item->PropertyChanged.Remove(owner, raise);
}

} // namespace TovGenerics::Utilities
