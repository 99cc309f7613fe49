#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "runtime/pool/StartupPool.h"

namespace Tovane::Pooling {

/// A component type whose objects can serve as templates or instances in the component forms.
template <class T>
concept PooledComponent = std::derived_from<T, Engine::Component>;

/// Pools of ready instances per template scene object. Parked instances sit under the inactive root
/// "PooledObjects" (which keeps their own active flag); Spawn moves one out, which activates it, and
/// Recycle parks it again, so pooled objects are reused without being created or destroyed. Templates
/// without a pool go through the same calls, created by Spawn and destroyed by Recycle.
///
/// Every operation is static and acts on Instance. Component forms take a component of the template
/// (or instance), work on its scene object and return the same component type of the instances.
/// Positions and rotations are local values under the parent. Main thread only.
class TovObjectPoolManager final : public Engine::Behaviour {
public:
    /// The live manager: the last one created, else one found in the loaded scenes, else a new
    /// "TovObjectPoolManager" object. Also (re)creates the container when it is gone.
    static TovObjectPoolManager* Instance();

    /// Scratch list of the recycle-all operations; empty between calls.
    static inline std::vector<Engine::Ref<Engine::GameObject>> TempList;

    /// When StartupPools are created; set before the component's Awake (from data).
    StartupPoolModes StartupPoolMode = StartupPoolModes::Awake;
    std::vector<StartupPool> StartupPools;

    template <class V> void Fields(V& v) {
        v("StartupPoolMode", StartupPoolMode);
        v("StartupPools", StartupPools);
    }

    /// Registers a pool for the template and parks initialPoolSize new instances in it. A null template
    /// or one that already has a pool: nothing.
    static void CreatePool(Engine::GameObject* prefab, int initialPoolSize);
    /// Creates every startup pool of Instance, once; later calls do nothing.
    static void CreateStartupPools();

    /// An instance of the template (the oldest parked one, or a new one) placed under parent (null:
    /// the scene root) with these local values and unit scale; null (logged) for a null template.
    static Engine::GameObject* Spawn(Engine::GameObject* prefab, Engine::Transform* parent = nullptr,
                                     glm::vec3 position = glm::vec3(0.0f),
                                     glm::quat rotation = glm::identity<glm::quat>());
    static Engine::GameObject* Spawn(Engine::GameObject* prefab, glm::vec3 position,
                                     glm::quat rotation = glm::identity<glm::quat>());

    /// Parks a handed-out instance at the back of its pool; destroys any other object. Null: nothing.
    static void Recycle(Engine::GameObject* obj);
    /// Recycles every handed-out instance of the template, in the order they were handed out.
    static void RecycleAll(Engine::GameObject* prefab);
    /// Recycles every handed-out instance of every pool.
    static void RecycleAll();

    /// Whether obj is a handed-out pooled instance.
    static bool IsSpawned(Engine::GameObject* obj);
    /// Parked instances of the template; 0 without a pool.
    static int CountPooled(Engine::GameObject* prefab);
    /// Handed-out instances of the template.
    static int CountSpawned(Engine::GameObject* prefab);
    /// Parked instances over all pools.
    static int CountAllPooled();

    /// The template's parked instances in pool order (next to be handed out first), appended to
    /// list after clearing it unless appendList.
    static std::vector<Engine::GameObject*>&
    GetPooled(Engine::GameObject* prefab, std::vector<Engine::GameObject*>& list, bool appendList = false);
    static std::vector<Engine::GameObject*> GetPooled(Engine::GameObject* prefab);
    /// The template's handed-out instances in the order they were handed out; list as for GetPooled.
    static std::vector<Engine::GameObject*>&
    GetSpawned(Engine::GameObject* prefab, std::vector<Engine::GameObject*>& list, bool appendList = false);
    static std::vector<Engine::GameObject*> GetSpawned(Engine::GameObject* prefab);

    /// Destroys (at the end of the frame) every parked instance of the template; the pool stays.
    static void DestroyPooled(Engine::GameObject* prefab);
    /// RecycleAll(prefab) then DestroyPooled(prefab): no instance of the template survives the frame.
    static void DestroyAll(Engine::GameObject* prefab);

    // Component forms.
    template <PooledComponent T> static void CreatePool(T* prefab, int initialPoolSize) {
        CreatePool(ObjectOf(prefab), initialPoolSize);
    }
    template <PooledComponent T>
    static T* Spawn(T* prefab, Engine::Transform* parent = nullptr, glm::vec3 position = glm::vec3(0.0f),
                    glm::quat rotation = glm::identity<glm::quat>()) {
        return ComponentOf<T>(Spawn(ObjectOf(prefab), parent, position, rotation));
    }
    template <PooledComponent T>
    static T* Spawn(T* prefab, glm::vec3 position, glm::quat rotation = glm::identity<glm::quat>()) {
        return ComponentOf<T>(Spawn(ObjectOf(prefab), position, rotation));
    }
    template <PooledComponent T> static void Recycle(T* obj) { Recycle(ObjectOf(obj)); }
    template <PooledComponent T> static void RecycleAll(T* prefab) { RecycleAll(ObjectOf(prefab)); }
    template <PooledComponent T> static int CountPooled(T* prefab) { return CountPooled(ObjectOf(prefab)); }
    template <PooledComponent T> static int CountSpawned(T* prefab) { return CountSpawned(ObjectOf(prefab)); }
    template <PooledComponent T>
    static std::vector<T*>& GetPooled(T* prefab, std::vector<T*>& list, bool appendList = false) {
        if (!appendList) list.clear();
        ForEachPooled(ObjectOf(prefab), [&](Engine::GameObject* obj) { AppendComponent(obj, list); });
        return list;
    }
    template <PooledComponent T> static std::vector<T*> GetPooled(T* prefab) {
        std::vector<T*> list;
        return GetPooled(prefab, list);
    }
    template <PooledComponent T>
    static std::vector<T*>& GetSpawned(T* prefab, std::vector<T*>& list, bool appendList = false) {
        if (!appendList) list.clear();
        ForEachSpawned(ObjectOf(prefab), [&](Engine::GameObject* obj) { AppendComponent(obj, list); });
        return list;
    }
    template <PooledComponent T> static std::vector<T*> GetSpawned(T* prefab) {
        std::vector<T*> list;
        return GetSpawned(prefab, list);
    }
    template <PooledComponent T> static void DestroyPooled(T* prefab) { DestroyPooled(ObjectOf(prefab)); }
    template <PooledComponent T> static void DestroyAll(T* prefab) { DestroyAll(ObjectOf(prefab)); }

    void Awake() override;
    void Start() override;

private:
    using ObjectRef = Engine::Ref<Engine::GameObject>;

    /// One template's parked instances, front first. Destroyed entries stay until Spawn passes them.
    struct Pool {
        std::pmr::deque<ObjectRef> objects;
    };
    /// A handed-out instance, its id (still known once it is destroyed) and the id of its template.
    struct SpawnedObject {
        ObjectRef instance;
        std::int64_t instanceId;
        std::int64_t prefabId;
    };
    using SpawnedList = std::pmr::list<SpawnedObject>;

    static Engine::GameObject* ObjectOf(Engine::Component* component) {
        return component ? component->gameObject() : nullptr;
    }
    template <class T> static T* ComponentOf(Engine::GameObject* obj) {
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    template <class T> static void AppendComponent(Engine::GameObject* obj, std::vector<T*>& list) {
        if (T* component = obj->GetComponent<T>()) list.push_back(component);
    }
    /// Live and not about to be destroyed at the end of the frame.
    static bool IsUsable(const ObjectRef& obj) { return obj && !obj->IsDestroyRequested(); }

    /// Calls visit(GameObject*) for each live parked instance of the template, in pool order.
    template <class F> static void ForEachPooled(Engine::GameObject* prefab, F&& visit) {
        if (!prefab) return;
        TovObjectPoolManager* manager = Instance();
        auto pool = manager->_pooledObjects.find(prefab->GetInstanceID());
        if (pool == manager->_pooledObjects.end()) return;
        for (const ObjectRef& obj : pool->second.objects)
            if (IsUsable(obj)) visit(obj.get());
    }
    /// Calls visit(GameObject*) for each live handed-out instance of the template, in spawn order.
    template <class F> static void ForEachSpawned(Engine::GameObject* prefab, F&& visit) {
        if (!prefab) return;
        const std::int64_t prefabId = prefab->GetInstanceID();
        for (const SpawnedObject& spawned : Instance()->_spawnOrder)
            if (spawned.prefabId == prefabId && IsUsable(spawned.instance)) visit(spawned.instance.get());
    }

    Engine::Transform* Container();
    Pool* FindPool(Engine::GameObject* prefab);
    Engine::GameObject* TakeParked(Pool& pool);
    /// Records obj as handed out; first forgets destroyed ones when the list has grown enough.
    void RecordSpawned(Engine::GameObject* obj, std::int64_t prefabId);
    /// Drops a handed-out record from the list and the map; the entry after it.
    SpawnedList::iterator Forget(SpawnedList::iterator entry);
    /// Drops the records of instances destroyed by their users while handed out.
    void ForgetDestroyed();
    /// Recycles every handed-out instance whose template id passes matches(id); forgets destroyed ones.
    template <class F> static void RecycleMatching(F&& matches);

    // Node-based containers draw from here, so a warm pool allocates nothing.
    std::pmr::unsynchronized_pool_resource _memory;
    std::pmr::unordered_map<std::int64_t, Pool> _pooledObjects{&_memory};
    SpawnedList _spawnOrder{&_memory};
    std::pmr::unordered_map<std::int64_t, SpawnedList::iterator> _spawnedObjects{&_memory};
    static constexpr std::size_t kMinPruneAt = 64;
    /// Size of the handed-out list at which the next spawn forgets destroyed instances.
    std::size_t _pruneAt = kMinPruneAt;
    bool _startupPoolsCreated = false;
    Engine::Ref<Engine::Transform> _pooledObjectsContainer;
};

} // namespace Tovane::Pooling
