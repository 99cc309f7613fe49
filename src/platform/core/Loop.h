#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/RoutineHost.h"

namespace Engine {

class AudioSystem;
class Behaviour;
class Component;
class EngineSystem;
class EventSystem;
class FontCache;
class Graphics;
class HttpClient;
class InputSystem;
class PhysicsWorld;
class PrefsWriter;
class Scene;
class TweenManager;
namespace Assets {
class AssetWorld;
}

/// The engine: loaded scenes, the lifecycle lists, the routine host, the engine's systems and the
/// frame loop.
///
/// Systems, created in this order when the engine is created, told in reverse order when its shutdown
/// begins and destroyed in reverse order once its objects and scenes are gone: the HTTP client, the
/// preference writer, the asset world, the physics world, the tween manager, input, audio, the
/// drawing system, the text system (its glyph atlas is freed while drawing still runs), the UI event
/// system.
///
/// One frame, in order:
///  1. Start of behaviours that went live since the last frame;
///  2. fixed steps while the accumulated scaled time allows: FixedUpdate, the physics step,
///     fixed-step routines;
///  3. the window's events, input (the frame's touches, keys and pointer samples), the UI's pointer
///     dispatch of those samples, the HTTP client's polling, then the PreUpdate event;
///  4. Update, routines resuming after a frame or a wait, the tweens, LateUpdate;
///  5. drawing;
///  6. end-of-frame routines, then the preference writer;
///  7. deferred destruction.
/// An exception escaping a behaviour's callback or a system is logged with the component's (or
/// system's) name through Debug::LogException and the frame goes on with the next one.
class Loop {
public:
    /// Creates the engine with this clock, an empty loaded active scene and the scene kept across loads.
    static Loop& Create(std::unique_ptr<Clock> clock);
    /// Raises ShuttingDown, tells the systems, destroys every object and scene, then the systems,
    /// frees the engine and raises Destroyed.
    static void Shutdown();
    static Loop& Instance();
    static bool Exists();
    /// Raised once an engine is gone, before the next one can be created. Process-wide: subscriptions
    /// outlive engines, so a system subscribes once and resets its state for the next engine here.
    static Event<>& Destroyed();

    /// Unique for the life of the process (the first engine is 1): lets a system tell whether it is
    /// attached to the running engine.
    std::uint64_t id() const { return _id; }
    /// True from the start of Shutdown until the engine is gone.
    bool isShuttingDown() const { return _shuttingDown; }

    ~Loop();

    void RunFrame();
    Clock& clock() { return *_clock; }
    RoutineHost& routines() { return _routines; }

    Scene* activeScene() const { return _activeScene; }
    void SetActiveScene(Scene* scene);
    /// A new scene. A scene that is not yet loaded keeps its objects inactive until SetSceneLoaded.
    Scene* CreateScene(std::string name, bool loaded = true);
    /// Marks the scene loaded (its objects activate) or not.
    void SetSceneLoaded(Scene* scene, bool loaded);
    /// Destroys the scene's objects now and removes it.
    void UnloadScene(Scene* scene);
    Scene* dontDestroyOnLoadScene() const { return _keptScene; }
    Scene* FindScene(const std::string& name) const;
    /// The scene with this id, loaded or not, or null once it is gone.
    Scene* FindScene(std::uint64_t id) const;
    const std::vector<Scene*>& loadedScenes() const { return _loadedScenes; }

    void QueueDestroy(Object* obj);

    /// Tell every behaviour on an active object.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    HttpClient* http() const { return _http; }
    PrefsWriter* prefs() const { return _prefs; }
    Assets::AssetWorld* assets() const { return _assets; }
    PhysicsWorld* physics() const { return _physics; }
    TweenManager* tweens() const { return _tweens; }
    InputSystem* input() const { return _input; }
    AudioSystem* audio() const { return _audio; }
    FontCache* fonts() const { return _fonts; }
    Graphics* graphics() const { return _graphics; }
    EventSystem* uiEvents() const { return _uiEvents; }

    /// Raised in every frame after the systems' PreUpdate (one-off deliveries to the main thread).
    Event<> PreUpdate;
    /// Raised when shutdown begins, while the systems and every object still exist.
    Event<> ShuttingDown;

    // Lifecycle bookkeeping, called by GameObject.
    void OnComponentLive(Component* component);
    void OnComponentUnlive(Component* component, bool stopRoutines);

private:
    explicit Loop(std::unique_ptr<Clock> clock);
    void CreateSystems();
    template <class T> T* AddSystem();
    void DestroySystems();
    void TellSystemsShutdownBegun();
    template <class S, class F> static void RunSystem(const char* phase, S* system, F&& call);
    void AdvanceTime();
    void RunStarts();
    void RunFixedSteps();
    template <class F> void ForEachLive(F&& call, const char* phase);
    void CompactUpdateList();
    void ProcessDestroyQueue();
    void RefreshLoadedScenes();
    template <class F> void ForEachBehaviourOnActiveObjects(F&& call);

    std::unique_ptr<Clock> _clock;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    HttpClient* _http = nullptr;
    PrefsWriter* _prefs = nullptr;
    Assets::AssetWorld* _assets = nullptr;
    PhysicsWorld* _physics = nullptr;
    TweenManager* _tweens = nullptr;
    InputSystem* _input = nullptr;
    AudioSystem* _audio = nullptr;
    FontCache* _fonts = nullptr;
    Graphics* _graphics = nullptr;
    EventSystem* _uiEvents = nullptr;
    std::uint64_t _id = 0;
    bool _shuttingDown = false;
    double _startTime = 0;
    double _lastTime = 0;
    double _accumulator = 0;
    RoutineHost _routines;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<Scene*> _loadedScenes;
    Scene* _activeScene = nullptr;
    Scene* _keptScene = nullptr;
    std::vector<Behaviour*> _updateList;
    std::vector<Behaviour*> _startList;
    bool _updateListHasHoles = false;
    int _iterating = 0;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<Ref<Object>> _destroyBatch;
};

} // namespace Engine
