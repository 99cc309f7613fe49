#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "runtime/utilities/TypeName.h"

namespace TovGenerics::Utilities {

/// A behaviour of which the loaded scenes hold one: `class GameController : public
/// SingletonBehaviour<GameController>`. Instance() finds it among the active objects of the loaded
/// scenes and keeps it until it is destroyed; while there is none, every call searches again and logs
/// an error.
template <class T> class SingletonBehaviour : public Engine::Behaviour {
public:
    /// The scene's instance of T, or null (with a console error) when there is none.
    static T* Instance() {
        if (!_instance) {
            _instance = Engine::Scene::FindObjectOfType<T>();
            if (!_instance)
                Engine::Debug::LogError("An instance of " + TypeName<T>() +
                                        " is needed in the scene, but there is none.");
        }
        return _instance.get();
    }

private:
    static inline Engine::Ref<T> _instance;
};

} // namespace TovGenerics::Utilities
