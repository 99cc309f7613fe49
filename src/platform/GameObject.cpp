/*
 * Keeps components in step with whether their object is active in its scene, and tears objects
 * down. Creation, SetActive, Attach and DestroyNow all lead to RefreshComponent, which compares a
 * component's wanted state with its recorded one and runs Awake, OnEnable or OnDisable as needed.
 * The object owns its components, while Loop is told when they go live or stop.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Debug.h"
#include "platform/Loop.h"
#include "platform/Scene.h"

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
    // On an active object this runs Awake, and OnEnable if enabled, before Attach returns, so the
    // back pointer and ownership must be in place first.
    RefreshComponent(raw);
    return raw;
}

// Flags are settled for the whole subtree before the callbacks run, so a callback that looks at a
// parent or child sees the new state, not a half-updated one.
void GameObject::RefreshHierarchy() {
    SetHierarchyFlags();
    RunHierarchyCallbacks();
}

void GameObject::SetHierarchyFlags() {
    Transform* parent = _transform->parent();
    // A root takes its scene's loaded state in place of a parent's. An object with _activeSelf
    // true under an inactive parent is thus inactive, and comes back with the parent without its
    // own switch changing.
    bool above = parent ? parent->gameObject()->_activeInHierarchy : (_scene && _scene->isLoaded());
    _activeInHierarchy = !_destroying && _activeSelf && above;
    for (Transform* child : _transform->children())
        child->gameObject()->SetHierarchyFlags();
}

void GameObject::RunHierarchyCallbacks() {
    Ref<GameObject> self(this);
    // Callbacks may add components, so the loop goes by index; growth of the vector would
    // invalidate iterators.
    for (std::size_t i = 0; i < _components.size() && self; ++i)
        RefreshComponent(_components[i].get());
    const auto& children = _transform->children();
    for (std::size_t i = 0; i < children.size() && self; ++i)
        children[i]->gameObject()->RunHierarchyCallbacks();
}

void GameObject::RefreshComponent(Component* c) {
    // Routines belong to the object's activity, not to the behaviour's switch.
    if (!_activeInHierarchy)
        if (auto* b = dynamic_cast<Behaviour*>(c)) Loop::Instance().routines().StopOwnedBy(b);
    if (_activeInHierarchy && !c->_awoken) {
        // Set before the call, so a nested refresh from inside Awake doesn't run it twice.
        c->_awoken = true;
        c->Awake();
    }
    bool live = _activeInHierarchy && c->IsEnabledSelf();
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
    auto it = std::find_if(_components.begin(), _components.end(), [c](auto& p) { return p.get() == c; });
    if (it == _components.end()) return;
    if (c->_live) {
        c->_live = false;
        Loop::Instance().OnComponentUnlive(c, true);
        c->OnDisable();
    } else {
        Loop::Instance().OnComponentUnlive(c, true);
    }
    if (c->_awoken) c->OnDestroy();
    // Searched again because OnDisable or OnDestroy may have added or removed components, which
    // can invalidate the first iterator.
    it = std::find_if(_components.begin(), _components.end(), [c](auto& p) { return p.get() == c; });
    if (it != _components.end()) _components.erase(it);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (Transform* child : _transform->children())
        child->gameObject()->SetSceneRecursive(scene);
}

void GameObject::DestroyNow() {
    if (_destroying) return;
    // With this set, the refresh below computes inactive even while _activeSelf is true, and a
    // second DestroyNow from a callback returns at once.
    _destroying = true;
    RefreshHierarchy(); // OnDisable down the subtree, routines stopped
    while (!_transform->children().empty())
        Object::DestroyImmediate(_transform->children().back()->gameObject());
    // OnDestroy runs from the last component to the first and is skipped for one that never had
    // Awake.
    for (std::size_t i = _components.size(); i-- > 0;) {
        Component* c = _components[i].get();
        Loop::Instance().OnComponentUnlive(c, true);
        if (c->_awoken) c->OnDestroy();
    }
    _transform->Detach();
    delete this;
}

namespace {

template <class P> GameObject* FindActive(P matches) {
    std::vector<Transform*> all;
    for (Scene* scene : Scene::LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            all.clear();
            root->GetComponentsInChildren<Transform>(all);
            for (Transform* t : all)
                if (matches(t->gameObject())) return t->gameObject();
        }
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
    // Either a GameObject or one of its components may be passed; other objects and null are
    // ignored.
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
