/*
 * Holds the process's single engine and drives it from creation through frames to shutdown. Create
 * installs the loop, then builds the systems and the first scenes; RunFrame then takes time,
 * starts, fixed steps, input, updates, drawing and queued destruction in a fixed order. GameObject
 * reports behaviours going live or unlive, which moves them through a start list and an update
 * list whose positions each behaviour remembers. Callbacks may change those lists while they are
 * walked, so removal leaves a null hole that is closed later. Exceptions from behaviour callbacks
 * and from systems' frame work are logged, and the frame goes on.
 */
#include "platform/core/Loop.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "platform/assets/AssetWorld.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/BlockPool.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Debug.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/reflection/ReadableTypeName.h"
#include "platform/render/Graphics.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FontCache.h"

namespace Engine {
namespace {
// Sole owner of the engine; null before Create and again once Shutdown has let go of it.
std::unique_ptr<Loop>& Current() {
    static std::unique_ptr<Loop> loop;
    return loop;
}

/// Logs the exception being handled, naming where it escaped from (named only now: naming costs an
/// allocation), so one faulty behaviour or system can end neither the frame nor the program.
template <class N> void LogEscaped(const char* phase, N&& source) {
    const std::string where = std::string(phase) + " of " + source();
    try {
        // Raises the exception in flight again so that its type can be told apart. This works only
        // while a catch block is running; with no exception in flight it would terminate the
        // program.
        throw;
    } catch (const std::exception& error) {
        Debug::LogException(error, where);
    } catch (...) {
        Debug::LogException(std::runtime_error("an exception that is no std::exception"), where);
    }
}

/// call(i) for each i below count; one that throws is logged and the next one runs. The try
/// stands outside the loop, so the usual path stays a plain loop.
template <class F, class N> void ForEachGuarded(std::size_t count, F&& call, const char* phase, N&& source) {
    // Both loops share i. If call(2) of 5 throws, i is still 2 when it is logged, the outer loop
    // steps to 3 and the try is entered again for the rest.
    for (std::size_t i = 0; i < count; ++i) {
        try {
            for (; i < count; ++i)
                call(i);
        } catch (...) {
            LogEscaped(phase, [&] { return source(i); });
        }
    }
}

std::string Describe(const Behaviour* behaviour) {
    // A behaviour that destroyed itself before throwing has already had its list slot set to null,
    // so the lookup by index gives null here.
    if (!behaviour) return "a behaviour destroyed meanwhile";
    return "'" + behaviour->gameObject()->name() + "' (" + Reflection::ReadableTypeName(typeid(*behaviour)) +
           ")";
}

template <class F> void GuardedOf(const Behaviour* behaviour, F&& call, const char* phase) {
    try {
        call();
    } catch (...) {
        LogEscaped(phase, [behaviour] { return Describe(behaviour); });
    }
}
} // namespace

// Destroyed() builds its event on first use, so registering works whatever order the modules'
// statics are initialised in.
ResetAfterEachEngine::ResetAfterEachEngine(void (*reset)()) {
    Loop::Destroyed().Add(reset);
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    timeScale = 1;
    time = fixedTime = unscaledTime = realtimeSinceStartup = 0;
    frameCount = 0;
    inFixedTimeStep = false;
}

Loop& Loop::Create(std::unique_ptr<Clock> clock) {
    assert(!Current() && "the engine exists already");
    Destroyed(); // built before the engine, so it outlives one left running at exit
    // Installed before the systems and scenes are made, so their construction can already reach
    // the engine through Instance().
    Current().reset(new Loop(std::move(clock)));
    Loop& loop = *Current();
    // Before the scenes of objects: scenes the systems make (the asset world's) are unloaded last,
    // after every OnDestroy that may still use them.
    loop.CreateSystems();
    loop._keptScene = loop.CreateScene("DontDestroyOnLoad");
    loop._activeScene = loop.CreateScene("Main");
    return loop;
}

// The list owns the system; the typed pointer returned is only a shortcut, which DestroySystems
// must clear.
template <class T> T* Loop::AddSystem() {
    _systems.push_back(std::unique_ptr<T>(new T()));
    return static_cast<T*>(_systems.back().get());
}

// The order here is also the teardown order reversed: the font cache, made after graphics, is
// destroyed before it.
void Loop::CreateSystems() {
    _http = AddSystem<HttpClient>();
    _prefs = AddSystem<PrefsWriter>();
    _assets = AddSystem<Assets::AssetWorld>();
    _physics = AddSystem<PhysicsWorld>();
    _tweens = AddSystem<TweenManager>();
    _input = AddSystem<InputSystem>();
    _audio = AddSystem<AudioSystem>();
    _graphics = AddSystem<Graphics>();
    _fonts = AddSystem<FontCache>();
    _uiEvents = AddSystem<EventSystem>();
}

// The shortcuts are cleared first, so nothing reaches a half-destroyed system through them and
// RunSystem skips it. Each system leaves the list before its destructor runs, so the list never
// holds one being destroyed.
void Loop::DestroySystems() {
    _http = nullptr;
    _prefs = nullptr;
    _assets = nullptr;
    _physics = nullptr;
    _tweens = nullptr;
    _input = nullptr;
    _audio = nullptr;
    _fonts = nullptr;
    _graphics = nullptr;
    _uiEvents = nullptr;
    while (!_systems.empty()) {
        std::unique_ptr<EngineSystem> last = std::move(_systems.back());
        _systems.pop_back();
        last.reset();
    }
}

void Loop::TellSystemsShutdownBegun() {
    for (auto it = _systems.rbegin(); it != _systems.rend(); ++it)
        (*it)->ShutdownBegun();
}

template <class S, class F> void Loop::RunSystem(const char* phase, S* system, F&& call) {
    if (!system) return;
    try {
        call(*system);
    } catch (...) {
        LogEscaped(phase, [system] { return std::string(system->name()); });
    }
}

// Does nothing without an engine. The order matters: listeners and systems are told while objects
// still exist, scenes go before the systems their OnDestroys may use, and Destroyed is raised when
// Exists() is already false, so the resets run with no engine present.
void Loop::Shutdown() {
    if (!Current()) return;
    Loop& loop = *Current();
    loop._shuttingDown = true;
    loop.ShuttingDown.Raise();
    loop.TellSystemsShutdownBegun();
    loop._routines.StopAll();
    while (!loop._scenes.empty())
        loop.UnloadScene(loop._scenes.back().get());
    loop._destroyQueue.clear();
    loop.DestroySystems();
    Current().reset();
    BlockPool::Release();
    Destroyed().Raise();
}

Loop& Loop::Instance() {
    assert(Current() && "the engine has not been created");
    return *Current();
}

bool Loop::Exists() {
    return static_cast<bool>(Current());
}

Event<>& Loop::Destroyed() {
    static Event<> destroyed;
    return destroyed;
}

// Ids count up from 1 over the whole process, so a later engine never repeats an earlier one's.
// Start and last time begin equal, so the first frame's delta is the time since construction.
Loop::Loop(std::unique_ptr<Clock> clock) : _clock(std::move(clock)) {
    static std::uint64_t engines = 0;
    _id = ++engines;
    Time::Reset();
    _startTime = _lastTime = _clock->Now();
}

Loop::~Loop() {
    // An engine left running at exit: objects go first, while the lists they leave still exist.
    _routines.StopAll();
    while (!_scenes.empty())
        UnloadScene(_scenes.back().get());
    // After a regular Shutdown the scenes and systems are already gone, and this destructor finds
    // nothing left to do.
    DestroySystems();
}

void Loop::SetActiveScene(Scene* scene) {
    if (scene) _activeScene = scene;
}

Scene* Loop::CreateScene(std::string name, bool loaded) {
    _scenes.push_back(std::make_unique<Scene>(std::move(name)));
    Scene* scene = _scenes.back().get();
    scene->SetLoaded(loaded);
    RefreshLoadedScenes();
    return scene;
}

void Loop::SetSceneLoaded(Scene* scene, bool loaded) {
    if (scene->isLoaded() == loaded) return;
    scene->SetLoaded(loaded);
    RefreshLoadedScenes();
    // An Awake may destroy or move other roots; refreshing one that moved is harmless.
    const auto& current = scene->GetRootGameObjects();
    // Weak references, since the refresh below can destroy roots or change the scene's own list.
    std::vector<Ref<GameObject>> roots(current.begin(), current.end());
    for (auto& root : roots)
        if (root) root->RefreshHierarchy();
}

void Loop::UnloadScene(Scene* scene) {
    auto owning = [scene](auto& s) { return s.get() == scene; };
    // Asked again by an OnDestroy of its own objects (a scene load from there): one unload is enough.
    if (std::none_of(_scenes.begin(), _scenes.end(), owning) || scene->isUnloading()) return;
    scene->DestroyAllObjects();
    // The OnDestroys may have created scenes: look for it again.
    auto it = std::find_if(_scenes.begin(), _scenes.end(), owning);
    // Keeps the scene alive until this function returns, after every list and pointer here has
    // stopped naming it.
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    if (_keptScene == scene) _keptScene = nullptr;
    RefreshLoadedScenes();
    if (_activeScene == scene) {
        // Prefer a loaded scene other than the kept one; objects created later must be able to wake.
        _activeScene = nullptr;
        // The kept scene is taken only while nothing else is chosen, and any other loaded scene
        // replaces the choice. With kept, A and B loaded the result is B; with only kept it is
        // kept; with none it stays null.
        for (Scene* loaded : _loadedScenes)
            if (loaded != _keptScene || !_activeScene) _activeScene = loaded;
    }
}

// When names repeat, the scene created first wins; null when none matches.
Scene* Loop::FindScene(const std::string& name) const {
    for (auto& scene : _scenes)
        if (scene->name() == name) return scene.get();
    return nullptr;
}

Scene* Loop::FindScene(std::uint64_t id) const {
    for (auto& scene : _scenes)
        if (scene->id() == id) return scene.get();
    return nullptr;
}

// Must run after every change to the scenes or their loaded flags, because the list holds raw
// pointers. It keeps creation order.
void Loop::RefreshLoadedScenes() {
    _loadedScenes.clear();
    for (auto& scene : _scenes)
        if (scene->isLoaded()) _loadedScenes.push_back(scene.get());
}

// Holds a reference that turns null when the object dies, so queuing it twice, or destroying it
// earlier, does no harm.
void Loop::QueueDestroy(Object* obj) {
    _destroyQueue.emplace_back(obj);
}

// A behaviour that has not had its Start waits in the start list; one enabled again goes straight
// to the end of the update list. The slot is its index there, which lets removal skip a search.
void Loop::OnComponentLive(Component* component) {
    auto* behaviour = ComponentCast<Behaviour>(component);
    if (!behaviour) return;
    auto& list = behaviour->_started ? _updateList : _startList;
    int& slot = behaviour->_started ? behaviour->_updateSlot : behaviour->_startSlot;
    slot = static_cast<int>(list.size());
    list.push_back(behaviour);
}

// Leaves a hole instead of erasing, so a walk in progress and the other behaviours' slots stay
// valid. A repeated call finds both slots at -1 and only stops routines. Merely disabling a
// behaviour passes false, which leaves its routines running.
void Loop::OnComponentUnlive(Component* component, bool stopRoutines) {
    auto* behaviour = ComponentCast<Behaviour>(component);
    if (!behaviour) return;
    if (behaviour->_updateSlot >= 0) {
        _updateList[static_cast<size_t>(behaviour->_updateSlot)] = nullptr;
        behaviour->_updateSlot = -1;
        _updateListHasHoles = true;
    }
    if (behaviour->_startSlot >= 0) {
        _startList[static_cast<size_t>(behaviour->_startSlot)] = nullptr;
        behaviour->_startSlot = -1;
    }
    if (stopRoutines) _routines.StopOwnedBy(behaviour);
}

void Loop::RunFrame() {
    AdvanceTime();
    RunStarts();
    RunFixedSteps();
    RunSystem("PreUpdate", _graphics, [](Graphics& graphics) { graphics.PumpWindowEvents(); });
    RunSystem("PreUpdate", _input, [](InputSystem& input) { input.BeginFrame(); });
    RunSystem("PreUpdate", _uiEvents, [this](EventSystem& ui) {
        for (const PointerSample& sample : _input->pointerSamples())
            ui.ProcessPointer(sample);
    });
    RunSystem("PreUpdate", _http, [](HttpClient& http) { http.Poll(); });
    PreUpdate.Raise();
    ForEachLive([](Behaviour* b) { b->Update(); }, "Update");
    _routines.ResumeUpdate();
    RunSystem("PostUpdate", _tweens, [](TweenManager& tweens) { tweens.Update(); });
    ForEachLive([](Behaviour* b) { b->LateUpdate(); }, "LateUpdate");
    RunSystem("Draw", _graphics, [](Graphics& graphics) { graphics.DrawFrame(); });
    _routines.ResumeEndOfFrame();
    RunSystem("EndOfFrame", _prefs, [](PrefsWriter&) { PlayerPrefs::Save(); });
    // Last, so objects queued during the frame still take part in the rest of it.
    ProcessDestroyQueue();
}

void Loop::AdvanceTime() {
    double now = _clock->Now();
    // A clock that steps back yields a zero delta, never a negative one.
    double raw = std::max(0.0, now - _lastTime);
    _lastTime = now;
    Time::realtimeSinceStartup = now - _startTime;
    Time::unscaledDeltaTime = static_cast<float>(raw);
    Time::unscaledTime += raw;
    // The cap applies after scaling, and only to scaled time. A 2 second stall at scale 1 gives an
    // unscaled delta of 2 but a delta of 1/3, so at a step of 0.02 it adds at most 17 fixed steps
    // instead of 100.
    Time::deltaTime = std::min(static_cast<float>(raw) * Time::timeScale, Time::maximumDeltaTime);
    Time::time += Time::deltaTime;
    Time::frameCount += 1;
    _accumulator += Time::deltaTime;
}

void Loop::RunStarts() {
    // Behaviours going live during a Start land beyond this count and wait for the next frame.
    std::size_t count = _startList.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = _startList[i];
        if (!b) continue;
        // The move to the update list is complete before Start runs, so a Start that disables or
        // destroys its own behaviour finds the right slot to clear. It also means the first Update
        // comes in this same frame.
        _startList[i] = nullptr;
        b->_startSlot = -1;
        b->_started = true;
        b->_updateSlot = static_cast<int>(_updateList.size());
        _updateList.push_back(b);
        GuardedOf(
            b, [b] { b->Start(); }, "Start");
    }
    // Drops the entries handled, then renumbers the rest: one added at index 3 during a pass over
    // 3 entries moves to index 0, and its slot must follow.
    _startList.erase(_startList.begin(), _startList.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::size_t i = 0; i < _startList.size(); ++i)
        if (_startList[i]) _startList[i]->_startSlot = static_cast<int>(i);
}

void Loop::RunFixedSteps() {
    const float frameDelta = Time::deltaTime;
    const double epsilon = 1e-6;
    // With 0.05 accumulated and a step of 0.02, two steps run and 0.01 carries over to the next
    // frame. The epsilon lets a step that rounding left a hair short still run. A step length of
    // zero or less runs none, which would otherwise loop forever.
    while (Time::fixedDeltaTime > 0 && _accumulator + epsilon >= Time::fixedDeltaTime) {
        _accumulator -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        // Behaviours read the step length as deltaTime during fixed steps; the frame's own value
        // is put back after the loop.
        Time::deltaTime = Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        ForEachLive([](Behaviour* b) { b->FixedUpdate(); }, "FixedUpdate");
        RunSystem("FixedUpdate", _physics, [](PhysicsWorld& physics) { physics.Step(Time::fixedDeltaTime); });
        _routines.ResumeFixedStep();
        Time::inFixedTimeStep = false;
    }
    // A step granted by the epsilon can leave a tiny negative remainder.
    if (_accumulator < 0) _accumulator = 0;
    Time::deltaTime = frameDelta;
}

template <class F> void Loop::ForEachLive(F&& call, const char* phase) {
    // A counter, not a flag, so a nested walk cannot compact the list under the outer one.
    ++_iterating;
    const std::size_t count = _updateList.size(); // behaviours going live now wait for their Start
    ForEachGuarded(
        count,
        [&](std::size_t i) {
            // Read by index each time: an earlier call may have grown the list or emptied this
            // slot.
            if (Behaviour* b = _updateList[i]) call(b);
        },
        phase, [this](std::size_t i) { return Describe(_updateList[i]); });
    --_iterating;
    CompactUpdateList();
}

// Closes the holes in place, keeping the order. [A, null, B] becomes [A, B] and B's slot goes from
// 2 to 1; a stale slot would make a later removal clear another behaviour.
void Loop::CompactUpdateList() {
    if (!_updateListHasHoles || _iterating) return;
    _updateListHasHoles = false;
    std::size_t kept = 0;
    for (Behaviour* b : _updateList) {
        if (!b) continue;
        b->_updateSlot = static_cast<int>(kept);
        _updateList[kept++] = b;
    }
    _updateList.resize(kept);
}

// Collects everyone before the first call, since a callback may change the hierarchy; those
// destroyed meanwhile are skipped. Disabled behaviours on active objects are called too.
template <class F> void Loop::ForEachBehaviourOnActiveObjects(F&& call) {
    std::vector<Behaviour*> all;
    for (Scene* scene : _loadedScenes)
        for (GameObject* root : scene->GetRootGameObjects())
            root->GetComponentsInChildren<Behaviour>(all);
    std::vector<Ref<Behaviour>> refs(all.begin(), all.end());
    for (auto& ref : refs)
        if (ref) call(ref.get());
}

void Loop::SendApplicationPause(bool paused) {
    ForEachBehaviourOnActiveObjects([paused](Behaviour* b) {
        GuardedOf(
            b, [&] { b->OnApplicationPause(paused); }, "OnApplicationPause");
    });
}

void Loop::SendApplicationFocus(bool focused) {
    ForEachBehaviourOnActiveObjects([focused](Behaviour* b) {
        GuardedOf(
            b, [&] { b->OnApplicationFocus(focused); }, "OnApplicationFocus");
    });
}

void Loop::SendApplicationQuit() {
    ForEachBehaviourOnActiveObjects([](Behaviour* b) {
        GuardedOf(
            b, [&] { b->OnApplicationQuit(); }, "OnApplicationQuit");
    });
}

void Loop::ProcessDestroyQueue() {
    // Destruction may queue more (OnDestroy destroying others): those go in the same pass.
    while (!_destroyQueue.empty()) {
        // The batch is walked while new requests go to the emptied queue, so the walk is never
        // disturbed; swapping also lets both buffers be reused. An object already destroyed with
        // its parent reads as null.
        _destroyBatch.swap(_destroyQueue);
        for (auto& ref : _destroyBatch)
            if (Object* obj = ref.get()) obj->DestroyNow();
        _destroyBatch.clear();
    }
}

} // namespace Engine
