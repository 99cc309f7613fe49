#include "platform/core/GameObject.h"

#include <algorithm>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Loop.h"
#include "platform/core/Scene.h"

namespace Engine {

GameObject* GameObject::Create(std::string name) {
    Scene* scene = Loop::Instance().activeScene();
    auto* go = new GameObject(std::move(name), scene);
    scene->AddRoot(go);
    go->RefreshHierarchy();
    return go;
}

GameObject::GameObject(std::string name, Scene* scene) : Object(std::move(name)), _scene(scene) {
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("A layer must be between 0 and 31: " + std::to_string(layer));
        return;
    }
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshHierarchy();
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    RefreshComponent(raw);
    return raw;
}

void GameObject::RefreshHierarchy() {
    SetHierarchyFlags();
    RunHierarchyCallbacks();
}

void GameObject::SetHierarchyFlags() {
    Transform* parent = _transform->parent();
    bool above = parent ? parent->gameObject()->_activeInHierarchy : (_scene && _scene->isLoaded());
    bool active = !_destroying && _activeSelf && above;
    // Below an object whose flag stays, every flag stays: that subtree has nothing to run either.
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    _callbacksPending = true;
    for (Transform* child : _transform->children())
        child->gameObject()->SetHierarchyFlags();
}

namespace {

/// Whether the list still holds item, looked for first at the index it had: only what the list holds
/// now is touched, so a snapshot entry that was destroyed meanwhile is never read.
template <class List, class T> bool StillHolds(const List& list, std::size_t at, const T* item) {
    auto is = [item](auto& entry) { return &*entry == item; };
    return (at < list.size() && is(list[at])) || std::any_of(list.begin(), list.end(), is);
}

/// The snapshots of the hierarchy walks in progress, each nested walk above the one that called it;
/// one buffer for all, so a walk allocates nothing once it has grown.
class SnapshotStack {
public:
    SnapshotStack() : _base(Items().size()) {}
    ~SnapshotStack() { Items().resize(_base); }
    void Push(void* item) { Items().push_back(item); }
    template <class T> T* At(std::size_t i) const { return static_cast<T*>(Items()[_base + i]); }

private:
    static std::vector<void*>& Items() {
        // Never destroyed: an engine left running at exit tears down after the statics are gone.
        static auto* items = new std::vector<void*>();
        return *items;
    }
    std::size_t _base;
};

} // namespace

void GameObject::RunHierarchyCallbacks() {
    // Callbacks may destroy, add or re-parent things: walk snapshots. What was added or moved away
    // meanwhile was refreshed by that change itself. Only children whose flag changed are visited,
    // and each once: a nested change that already ran a child's callbacks leaves it not pending.
    _callbacksPending = false;
    Ref<GameObject> self(this);
    SnapshotStack snapshot;
    const std::size_t componentCount = _components.size();
    for (auto& c : _components)
        snapshot.Push(c.get());
    const std::size_t childCount = _transform->children().size();
    for (Transform* child : _transform->children())
        snapshot.Push(child);
    for (std::size_t i = 0; i < componentCount && self; ++i)
        if (auto* c = snapshot.At<Component>(i); StillHolds(_components, i, c)) RefreshComponent(c);
    for (std::size_t i = 0; i < childCount && self; ++i)
        if (auto* child = snapshot.At<Transform>(componentCount + i);
            StillHolds(_transform->children(), i, child) && child->gameObject()->_callbacksPending)
            child->gameObject()->RunHierarchyCallbacks();
}

void GameObject::RefreshComponent(Component* c) {
    // Routines belong to the object's activity, not to the behaviour's switch.
    if (!_activeInHierarchy)
        if (auto* b = ComponentCast<Behaviour>(c)) Loop::Instance().routines().StopOwnedBy(b);
    if (_activeInHierarchy && !c->_awoken && !c->_dying) {
        c->_awoken = true;
        Ref<GameObject> self(this);
        Ref<Component> component(c);
        c->Awake();
        if (!self || !component) return; // its Awake destroyed it (a scene load, say)
    }
    bool live = _activeInHierarchy && c->IsEnabledSelf() && !c->_dying;
    if (live == c->_live) return;
    c->_live = live;
    if (live) {
        Loop::Instance().OnComponentLive(c);
        c->OnEnable();
    } else {
        Loop::Instance().OnComponentUnlive(c, !_activeInHierarchy);
        c->OnDisable();
    }
}

void GameObject::DestroyComponent(Component* c) {
    auto owned = [c](auto& p) { return p.get() == c; };
    if (c->_dying || std::none_of(_components.begin(), _components.end(), owned)) return;
    c->_dying = true; // whatever the hooks do, it does not go live again
    Ref<GameObject> self(this);
    if (c->_live) {
        c->_live = false;
        Loop::Instance().OnComponentUnlive(c, true);
        c->OnDisable();
    }
    // A hook may destroy this object, and the component with it.
    if (!self) return;
    c->NotifyDestroyed();
    if (!self) return;
    Loop::Instance().OnComponentUnlive(c, true); // also stops what the hooks started
    _components.erase(std::find_if(_components.begin(), _components.end(), owned));
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (Transform* child : _transform->children())
        child->gameObject()->SetSceneRecursive(scene);
}

void GameObject::DestroyNow() {
    if (_destroying) return;
    _destroying = true;
    // The components go with the object: destroying one of them from a hook does nothing more.
    for (auto& c : _components)
        c->_dying = true;
    RefreshHierarchy(); // OnDisable down the subtree, routines stopped
    while (!_transform->children().empty())
        Object::DestroyImmediate(_transform->children().back()->gameObject());
    for (std::size_t i = _components.size(); i-- > 0;) {
        Component* c = _components[i].get();
        Loop::Instance().OnComponentUnlive(c, true);
        c->NotifyDestroyed();
    }
    _transform->Detach();
    delete this;
}

namespace {

/// The first active object of the subtree, depth first, that matches; the search stops there.
template <class P> GameObject* FindActiveIn(GameObject* go, const P& matches) {
    if (!go->activeInHierarchy()) return nullptr;
    if (matches(go)) return go;
    for (Transform* child : go->transform()->children())
        if (GameObject* found = FindActiveIn(child->gameObject(), matches)) return found;
    return nullptr;
}

template <class P> GameObject* FindActive(const P& matches) {
    for (Scene* scene : Scene::LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (GameObject* found = FindActiveIn(root, matches)) return found;
    return nullptr;
}

} // namespace

GameObject* GameObject::Find(std::string_view name) {
    return FindActive([name](GameObject* go) { return go->name() == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FindActive([tag](GameObject* go) { return go->CompareTag(tag); });
}

void Object::DontDestroyOnLoad(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) return;
    if (go->transform()->parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects.");
        return;
    }
    Scene* kept = Loop::Instance().dontDestroyOnLoadScene();
    if (go->scene() == kept) return;
    go->scene()->RemoveRoot(go);
    kept->AddRoot(go);
}

} // namespace Engine
