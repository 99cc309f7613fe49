#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace Engine {

class Collider;
struct Collision;

/// A component with an enabled switch and the per-frame hooks. While live, it gets Start once
/// (before its first FixedUpdate or Update), then FixedUpdate, Update and LateUpdate every frame.
class Behaviour : public Component {
public:
    bool enabled() const { return _enabled; }
    /// Disabling calls only this behaviour's OnDisable; its routines keep running.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return IsLive(); }
    bool IsEnabledSelf() const override { return _enabled; }

    /// Runs the routine at once up to its first wait, then on the frame loop. The routine stops when
    /// this object is deactivated or destroyed. Refused (logged) when the object is inactive or the
    /// behaviour is being destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Contacts, delivered after the physics step, also to disabled behaviours.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

private:
    friend class Loop;
    friend class RoutineHost;
    bool _enabled = true;
    int _routineCount = 0;
    bool _started = false;
    int _updateSlot = -1;
    int _startSlot = -1;
};

} // namespace Engine
