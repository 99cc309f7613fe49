/*
 * Lets pool calls be written as free functions whose template argument is deduced from the pointer
 * passed in. For a scene object the manager's plain overload is picked, for a component the
 * constrained one, so instances come back as the pointer type that went in. No state is kept here;
 * the pools and the records of handed-out instances live in the manager.
 */
#pragma once
#include <vector>

#include "runtime/pool/TovObjectPoolManager.h"

// The pool operations as free functions on the template (or instance), scene object or component,
// forwarding to TovObjectPoolManager.
namespace Tovane::Pooling::ObjectPoolExtensions {

/// CreatePool with no instances parked up front unless initialPoolSize says so.
template <class T> void CreatePool(T* prefab, int initialPoolSize = 0) {
    // A size of 0 still has an effect: it registers the pool, so instances made by later Spawn
    // calls are parked by Recycle instead of destroyed.
    TovObjectPoolManager::CreatePool(prefab, initialPoolSize);
}

template <class T>
auto Spawn(T* prefab, Engine::Transform* parent = nullptr, glm::vec3 position = glm::vec3(0.0f),
           glm::quat rotation = glm::identity<glm::quat>()) {
    return TovObjectPoolManager::Spawn(prefab, parent, position, rotation);
}
template <class T>
auto Spawn(T* prefab, glm::vec3 position, glm::quat rotation = glm::identity<glm::quat>()) {
    return TovObjectPoolManager::Spawn(prefab, position, rotation);
}

template <class T> void Recycle(T* obj) {
    TovObjectPoolManager::Recycle(obj);
}
template <class T> void RecycleAll(T* prefab) {
    TovObjectPoolManager::RecycleAll(prefab);
}
inline bool IsSpawned(Engine::GameObject* obj) {
    return TovObjectPoolManager::IsSpawned(obj);
}
template <class T> int CountPooled(T* prefab) {
    // Counts scene objects, so for a component type the result can exceed the size of GetPooled's
    // list, which leaves out instances lacking that component.
    return TovObjectPoolManager::CountPooled(prefab);
}
template <class T> int CountSpawned(T* prefab) {
    return TovObjectPoolManager::CountSpawned(prefab);
}

template <class T> auto GetPooled(T* prefab) {
    return TovObjectPoolManager::GetPooled(prefab);
}
template <class T, class L> L& GetPooled(T* prefab, L& list, bool appendList = false) {
    return TovObjectPoolManager::GetPooled(prefab, list, appendList);
}
template <class T> auto GetSpawned(T* prefab) {
    return TovObjectPoolManager::GetSpawned(prefab);
}
template <class T, class L> L& GetSpawned(T* prefab, L& list, bool appendList = false) {
    return TovObjectPoolManager::GetSpawned(prefab, list, appendList);
}

template <class T> void DestroyPooled(T* prefab) {
    TovObjectPoolManager::DestroyPooled(prefab);
}
template <class T> void DestroyAll(T* prefab) {
    TovObjectPoolManager::DestroyAll(prefab);
}

} // namespace Tovane::Pooling::ObjectPoolExtensions
