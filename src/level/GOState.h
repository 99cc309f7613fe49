#pragma once
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/reflection/EventList.h"
#include "runtime/logging/TovLog.h"

namespace Game::Scripts {

class GOState;

/// The snapshots whose restores must come first. Locked while any of them holds a recording.
class GOStateSemaphore {
public:
    Engine::Event<GOStateSemaphore*> SemaphoreUpdated;

    const std::vector<Engine::Ref<GOState>>& WaitForStates() const { return _waitForStates; }
    /// Listens to the restores of every snapshot waited for.
    void Initialize();
    void Dispose();
    /// Runs the action now when not locked, else once, when the semaphore next unlocks.
    void Lock(std::function<void()> action);
    bool IsLocked() const;

    template <class V> void Fields(V& v) { v("_waitForStates", _waitForStates); }

private:
    void OnStateRestored(GOState* state);

    std::vector<Engine::Ref<GOState>> _waitForStates;
    std::vector<std::function<void()>> _queued;
};

/// Watches one aspect of a scene object: records it when enabled and writes it back when disabled
/// (an island parked in the pool), after the snapshots of its semaphore have restored theirs.
class GOState : public Engine::Behaviour {
public:
    bool PreviousEnabledState = false;
    /// Enabled at least once.
    bool StateStored = false;
    /// Holds a recording not restored yet.
    bool StoreActive = false;

    Engine::GameObject* gameObjectWatched() const { return _gameObject.get(); }
    Engine::EventList<GOState*>& StateCached() { return _stateCached; }
    Engine::EventList<GOState*>& StateRestored() { return _stateRestored; }
    GOStateSemaphore& Semaphore() { return _semaphore; }

    /// Watches target, with a fresh logger.
    virtual void Initialize(Engine::GameObject* target);
    /// Records the aspect, then marks the recording and raises StateCached.
    virtual void Store();
    /// Writes the aspect back, then clears the recording and raises StateRestored.
    virtual void Restore();
    /// Records again right after a restore (subscribed by an enable that finds a recording made).
    virtual void OnStateRestored(GOState* state);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V> void Fields(V& v) {
        v("_semaphore", _semaphore);
        v("_oneTimeStore", _oneTimeStore);
        v("_gameObject", _gameObject);
        v("_stateCached", _stateCached);
        v("_stateRestored", _stateRestored);
    }

    Tovane::Logging::TovLog Log;

protected:
    /// Only the kinds are made.
    GOState() = default;
    /// The name of the watched object, the prefix of the kinds' messages.
    std::string WatchedName() const;

private:
    void CreateLog();

    GOStateSemaphore _semaphore;
    bool _oneTimeStore = false;
    Engine::Ref<Engine::GameObject> _gameObject;
    Engine::EventList<GOState*> _stateCached;
    Engine::EventList<GOState*> _stateRestored;
};

} // namespace Game::Scripts
