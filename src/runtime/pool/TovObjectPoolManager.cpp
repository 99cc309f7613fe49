/*
 * Hands out and takes back instances through two structures: a queue of parked instances per
 * template id, and a spawn-ordered list of handed-out records with a map from instance id to list
 * position. Spawn takes from the front of a queue, records the instance, then moves it out of the
 * inactive container; Recycle drops the record, queues the instance, then moves it back.
 * Re-parenting comes last because it can run OnEnable or OnDisable handlers that call in here
 * again. A template without a pool bypasses both structures.
 */
#include "runtime/pool/TovObjectPoolManager.h"

#include <algorithm>
#include <iterator>

#include "platform/assets/Instantiate.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Tovane::Pooling::TovObjectPoolManager);
TOV_ENUM(Tovane::Pooling::StartupPoolModes, {"Awake", Tovane::Pooling::StartupPoolModes::Awake},
         {"Start", Tovane::Pooling::StartupPoolModes::Start},
         {"CallManually", Tovane::Pooling::StartupPoolModes::CallManually});

namespace Tovane::Pooling {
namespace {

Engine::Ref<TovObjectPoolManager> s_instance;

/// Sets the local values first so that components enabled by the re-parenting see their placement.
void Place(Engine::GameObject* obj, Engine::Transform* parent, glm::vec3 position, glm::quat rotation) {
    Engine::Transform* transform = obj->transform();
    transform->SetLocalPosition(position);
    transform->SetLocalRotation(rotation);
    transform->SetLocalScale(glm::vec3(1.0f));
    // With false the local values are kept as set: position (2, 0, 0) under an unrotated,
    // unit-scale parent at (10, 0, 0) ends up at world x = 12.
    transform->SetParent(parent, false);
}

} // namespace

TovObjectPoolManager* TovObjectPoolManager::Instance() {
    if (!s_instance) {
        if (auto* found = Engine::Scene::FindObjectOfType<TovObjectPoolManager>())
            s_instance = found;
        else
            s_instance =
                Engine::GameObject::Create("TovObjectPoolManager")->AddComponent<TovObjectPoolManager>();
    }
    TovObjectPoolManager* manager = s_instance.get();
    manager->Container();
    return manager;
}

void TovObjectPoolManager::Awake() {
    Engine::Object::DontDestroyOnLoad(gameObject());
    // Must precede the startup pools: CreateStartupPools works on Instance(), which could
    // otherwise pick or create a different manager.
    s_instance = this;
    if (StartupPoolMode == StartupPoolModes::Awake) CreateStartupPools();
}

void TovObjectPoolManager::Start() {
    if (StartupPoolMode == StartupPoolModes::Start) CreateStartupPools();
}

Engine::Transform* TovObjectPoolManager::Container() {
    if (!_pooledObjectsContainer) {
        Engine::GameObject* container = Engine::GameObject::Create("PooledObjects");
        container->SetActive(false);
        _pooledObjectsContainer = container->transform();
    }
    return _pooledObjectsContainer.get();
}

TovObjectPoolManager::Pool* TovObjectPoolManager::FindPool(Engine::GameObject* prefab) {
    if (!prefab) return nullptr;
    auto pool = _pooledObjects.find(prefab->GetInstanceID());
    return pool == _pooledObjects.end() ? nullptr : &pool->second;
}

void TovObjectPoolManager::CreatePool(Engine::GameObject* prefab, int initialPoolSize) {
    TovObjectPoolManager* manager = Instance();
    if (!prefab || manager->FindPool(prefab)) return;
    // Pool is a plain aggregate, so the map cannot pass its allocator on; the deque is given the
    // memory resource explicitly and keeps it when moved in. The reference stays valid if
    // instantiation registers further pools, because map nodes do not move on a rehash.
    Pool& pool = manager->_pooledObjects
                     .emplace(prefab->GetInstanceID(), Pool{std::pmr::deque<ObjectRef>(&manager->_memory)})
                     .first->second;
    // The cast keeps the comparison signed: a size of -1 creates nothing, whereas compared as
    // unsigned it would become a huge count.
    while (static_cast<int>(pool.objects.size()) < initialPoolSize) {
        Engine::GameObject* obj = Engine::Instantiate(prefab);
        obj->transform()->SetParent(manager->Container(), false);
        pool.objects.emplace_back(obj);
    }
}

void TovObjectPoolManager::CreateStartupPools() {
    TovObjectPoolManager* manager = Instance();
    if (manager->_startupPoolsCreated) return;
    // Set before the loop so that a call made while instances are being created returns at once.
    // If two entries name the same template, the first one's Size wins, as CreatePool ignores a
    // template that already has a pool.
    manager->_startupPoolsCreated = true;
    for (const StartupPool& startupPool : manager->StartupPools)
        CreatePool(startupPool.Prefab.get(), startupPool.Size);
}

Engine::GameObject* TovObjectPoolManager::TakeParked(Pool& pool) {
    // Entries that died or await destruction are dropped on the way: from [destroyed, B, C] this
    // returns B and leaves [C].
    while (!pool.objects.empty()) {
        ObjectRef obj = std::move(pool.objects.front());
        pool.objects.pop_front();
        if (IsUsable(obj)) return obj.get();
    }
    return nullptr;
}

void TovObjectPoolManager::RecordSpawned(Engine::GameObject* obj, std::int64_t prefabId) {
    if (_spawnOrder.size() >= _pruneAt) ForgetDestroyed();
    auto entry = _spawnOrder.insert(_spawnOrder.end(), SpawnedObject{obj, obj->GetInstanceID(), prefabId});
    _spawnedObjects.emplace(obj->GetInstanceID(), entry);
}

TovObjectPoolManager::SpawnedList::iterator TovObjectPoolManager::Forget(SpawnedList::iterator entry) {
    // The map entry goes first, because its key is read from the list node that the next line
    // frees.
    _spawnedObjects.erase(entry->instanceId);
    return _spawnOrder.erase(entry);
}

// Example: a sweep at 64 records that finds 10 destroyed leaves 54, so the next one runs at 108;
// if only 20 remain, the minimum of 64 applies.
void TovObjectPoolManager::ForgetDestroyed() {
    for (auto it = _spawnOrder.begin(); it != _spawnOrder.end();)
        it = it->instance ? std::next(it) : Forget(it);
    // Sweeping again only once the list has doubled keeps the cost per spawn constant.
    _pruneAt = std::max(kMinPruneAt, 2 * _spawnOrder.size());
}

Engine::GameObject* TovObjectPoolManager::Spawn(Engine::GameObject* prefab, Engine::Transform* parent,
                                                glm::vec3 position, glm::quat rotation) {
    if (!prefab) {
        Engine::Debug::LogError("TovObjectPoolManager.Spawn: the template is null.");
        return nullptr;
    }
    TovObjectPoolManager* manager = Instance();
    Pool* pool = manager->FindPool(prefab);
    Engine::GameObject* obj = pool ? manager->TakeParked(*pool) : nullptr;
    // A new pooled instance starts asleep in the container, so that it too wakes already recorded.
    if (!obj) obj = Engine::Instantiate(prefab, pool ? manager->Container() : nullptr);
    // Recorded before placing, so the instance already counts as handed out in its OnEnable.
    if (pool) manager->RecordSpawned(obj, prefab->GetInstanceID());
    Place(obj, parent, position, rotation);
    return obj;
}

Engine::GameObject* TovObjectPoolManager::Spawn(Engine::GameObject* prefab, glm::vec3 position,
                                                glm::quat rotation) {
    return Spawn(prefab, nullptr, position, rotation);
}

void TovObjectPoolManager::Recycle(Engine::GameObject* obj) {
    if (!obj) return;
    TovObjectPoolManager* manager = Instance();
    // Parked, or being parked and recycling itself from its OnDisable: it stays in the pool.
    if (obj->transform()->parent() == manager->Container()) return;
    auto spawned = manager->_spawnedObjects.find(obj->GetInstanceID());
    // No record means the object did not come from a pool. Parked objects have no record either,
    // which is why the container check above has to come first.
    if (spawned == manager->_spawnedObjects.end()) {
        Engine::Object::Destroy(obj);
        return;
    }
    // Copied out because Forget frees the record that holds it.
    const std::int64_t prefabId = spawned->second->prefabId;
    manager->Forget(spawned->second);
    // The lookup cannot fail: only instances of a template with a pool are recorded, and pools are
    // emptied but not removed from the map.
    manager->_pooledObjects.at(prefabId).objects.emplace_back(obj);
    obj->transform()->SetParent(manager->Container(), false);
}

template <class F> void TovObjectPoolManager::RecycleMatching(F&& matches) {
    TovObjectPoolManager* manager = Instance();
    // Nested calls (from OnDisable of a recycled object) work on their own tail of the list.
    // Whatever such a call (or a plain Recycle from OnDisable) already returned is skipped below.
    const std::size_t start = TempList.size();
    // This pass only collects. Recycling here would erase records, and handlers it triggers could
    // erase others, leaving the iterator dangling.
    for (auto it = manager->_spawnOrder.begin(); it != manager->_spawnOrder.end();) {
        if (!matches(it->prefabId)) {
            ++it;
        } else if (!it->instance) { // destroyed by its user while handed out: nothing to park
            it = manager->Forget(it);
        } else {
            TempList.push_back(it->instance);
            ++it;
        }
    }
    // Indexed because a nested call may reallocate TempList. If 3 entries were collected here, the
    // nested call starts at 3, appends its own and shrinks the list back to 3, so these entries
    // stay in place.
    for (std::size_t i = start; i < TempList.size(); ++i)
        if (Engine::GameObject* obj = TempList[i].get(); IsSpawned(obj)) Recycle(obj);
    TempList.resize(start);
}

void TovObjectPoolManager::RecycleAll(Engine::GameObject* prefab) {
    if (!prefab) return;
    // The id is taken once and captured by value, so matching does not touch the template while
    // handlers run.
    const std::int64_t prefabId = prefab->GetInstanceID();
    RecycleMatching([prefabId](std::int64_t id) { return id == prefabId; });
}

void TovObjectPoolManager::RecycleAll() {
    RecycleMatching([](std::int64_t) { return true; });
}

// Tests the record alone: an instance spawned without a pool gives false, while a handed-out one
// awaiting destruction still gives true, although CountSpawned leaves it out.
bool TovObjectPoolManager::IsSpawned(Engine::GameObject* obj) {
    return obj && Instance()->_spawnedObjects.contains(obj->GetInstanceID());
}

int TovObjectPoolManager::CountPooled(Engine::GameObject* prefab) {
    int count = 0;
    // Visits instead of taking the queue's size, which includes destroyed entries: 5 queued with 2
    // destroyed counts as 3.
    ForEachPooled(prefab, [&](Engine::GameObject*) { ++count; });
    return count;
}

int TovObjectPoolManager::CountSpawned(Engine::GameObject* prefab) {
    int count = 0;
    ForEachSpawned(prefab, [&](Engine::GameObject*) { ++count; });
    return count;
}

int TovObjectPoolManager::CountAllPooled() {
    int count = 0;
    for (const auto& [id, pool] : Instance()->_pooledObjects)
        for (const ObjectRef& obj : pool.objects)
            count += IsUsable(obj) ? 1 : 0;
    return count;
}

std::vector<Engine::GameObject*>& TovObjectPoolManager::GetPooled(Engine::GameObject* prefab,
                                                                  std::vector<Engine::GameObject*>& list,
                                                                  bool appendList) {
    // Happens before the template is looked at, so a null or unpooled template yields an empty
    // list unless appending.
    if (!appendList) list.clear();
    ForEachPooled(prefab, [&](Engine::GameObject* obj) { list.push_back(obj); });
    return list;
}

std::vector<Engine::GameObject*> TovObjectPoolManager::GetPooled(Engine::GameObject* prefab) {
    std::vector<Engine::GameObject*> list;
    return GetPooled(prefab, list);
}

std::vector<Engine::GameObject*>& TovObjectPoolManager::GetSpawned(Engine::GameObject* prefab,
                                                                   std::vector<Engine::GameObject*>& list,
                                                                   bool appendList) {
    if (!appendList) list.clear();
    ForEachSpawned(prefab, [&](Engine::GameObject* obj) { list.push_back(obj); });
    return list;
}

std::vector<Engine::GameObject*> TovObjectPoolManager::GetSpawned(Engine::GameObject* prefab) {
    std::vector<Engine::GameObject*> list;
    return GetSpawned(prefab, list);
}

void TovObjectPoolManager::DestroyPooled(Engine::GameObject* prefab) {
    Pool* pool = Instance()->FindPool(prefab);
    if (!pool) return;
    for (const ObjectRef& obj : pool->objects)
        Engine::Object::Destroy(obj.get());
    pool->objects.clear();
}

void TovObjectPoolManager::DestroyAll(Engine::GameObject* prefab) {
    // Parking comes first so that DestroyPooled finds the handed-out instances in the queue too;
    // in reverse order they would survive, parked. Instances spawned without a pool are reached by
    // neither step.
    RecycleAll(prefab);
    DestroyPooled(prefab);
}

} // namespace Tovane::Pooling
