#pragma once
#include <string_view>

#include "platform/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

/// Something attached to a GameObject and owned by it. The engine calls the lifecycle hooks:
/// Awake once on the object's first activation, OnEnable/OnDisable as the component goes live and
/// stops being live (object active in the hierarchy and the component enabled), OnDestroy once.
class Component : public Object {
public:
    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    template <class T> T* GetComponent() const;

    /// Whether the component's own switch lets it be live (Behaviour and colliders have one).
    virtual bool IsEnabledSelf() const { return true; }
    /// Live: the object is active in the hierarchy, the component enabled and not destroyed.
    bool IsLive() const { return _live; }
    /// A small number of its concrete class, the same for every component of that class (0, 1, ...
    /// in the order the classes are first asked about).
    int classNumber() const { return _classNumber >= 0 ? _classNumber : NumberClass(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;
    /// Called by subclasses when their enabled switch changes.
    void RefreshLive();
    void DestroyNow() override;
    /// True once its destruction has begun (its OnDisable or OnDestroy may be running): it never
    /// goes live again.
    bool IsDying() const { return _dying; }

private:
    friend class GameObject;
    /// OnDestroy, once, if it was awoken.
    void NotifyDestroyed();
    int NumberClass() const;

    GameObject* _gameObject = nullptr;
    bool _awoken = false;
    bool _live = false;
    bool _dying = false;
    bool _destroyNotified = false;
    mutable int _classNumber = -1;
};

} // namespace Engine
