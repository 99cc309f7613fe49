#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/reflection/Reflect.h"

/// Components the asset tests load from files, copy and dump.
namespace AssetTests {

/// Every lifecycle call, as "object.Call".
extern std::vector<std::string> calls;
/// Probes alive now: a failed load must leave none behind.
extern int liveProbes;

class Probe : public Engine::Component {
public:
    Probe() { ++liveProbes; }
    ~Probe() override { --liveProbes; }
};

class ShelfBehaviour;

class CrateBehaviour : public Engine::Behaviour {
public:
    template <class V> void Fields(V& v) {
        v("hitPoints", hitPoints);
        v("island", island);
        v("neighbour", neighbour);
    }
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void Shatter() { shattered = true; }

    int hitPoints = 1;
    Engine::Ref<ShelfBehaviour> island;
    Engine::Ref<CrateBehaviour> neighbour;
    bool shattered = false;
};

struct SpawnPoint {
    Engine::Ref<Engine::Transform> point;
    float delay = 0;
    template <class V> void Fields(V& v) {
        v("point", point);
        v("delay", delay);
    }
};

class ShelfBehaviour : public Engine::Behaviour {
public:
    template <class V> void Fields(V& v) {
        v("obstacles", obstacles);
        v("volume", volume);
        v("self", self);
        v("bullet", bullet);
        v("spawn", spawn);
        v("onCleared", onCleared);
    }
    void Awake() override;

    std::vector<Engine::Ref<CrateBehaviour>> obstacles;
    Engine::Ref<Engine::Transform> volume;
    Engine::Ref<Engine::GameObject> self;
    Engine::Ref<Engine::GameObject> bullet;
    SpawnPoint spawn;
    Engine::EventList<> onCleared;
    /// What Awake saw: the number of obstacles that already pointed into this object's own tree.
    int obstaclesInOwnTreeAtAwake = -1;
};

class ProjectileBehaviour : public Engine::Behaviour {
public:
    template <class V> void Fields(V& v) { v("speed", speed); }
    float speed = 0;
};

/// No enabled switch, no fields.
class Marker : public Engine::Component {};

/// Registered, but files cannot make one.
class AbstractPart : public Engine::Component {
public:
    virtual void Spin() = 0;
};

/// Built by code only.
class Unregistered : public Engine::Component {};

} // namespace AssetTests
