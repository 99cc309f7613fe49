#include "level/GOState.h"

#include "platform/core/GameObject.h"
#include "platform/reflection/Reflect.h"
#include "runtime/utilities/TypeName.h"

TOV_COMPONENT(Game::Scripts::GOState);

namespace Game::Scripts {

void GOStateSemaphore::Initialize() {
    for (const auto& state : _waitForStates)
        if (state) state->StateRestored().AddListener(this, &GOStateSemaphore::OnStateRestored);
}

void GOStateSemaphore::Dispose() {
    for (const auto& state : _waitForStates)
        if (state) state->StateRestored().RemoveListener(this, &GOStateSemaphore::OnStateRestored);
}

bool GOStateSemaphore::IsLocked() const {
    for (const auto& state : _waitForStates)
        if (state && state->StoreActive) return true;
    return false;
}

void GOStateSemaphore::Lock(std::function<void()> action) {
    if (!IsLocked()) {
        action();
        return;
    }
    _queued.push_back(std::move(action));
}

void GOStateSemaphore::OnStateRestored(GOState*) {
    if (IsLocked()) return;
    SemaphoreUpdated.Raise(this);
    // Each waiting restore runs once: run again at a later unlock it would put back a recording
    // taken since, while the object is in use.
    std::vector<std::function<void()>> queued;
    queued.swap(_queued);
    for (auto& action : queued)
        action();
    // The list's room goes back for the next lock, unless an action queued anew meanwhile.
    if (!_queued.empty()) return;
    queued.clear();
    _queued.swap(queued);
}

void GOState::CreateLog() {
    std::string type = TovGenerics::Utilities::TypeName(typeid(*this));
    Log = Tovane::Logging::TovLog(std::string(Engine::Reflection::UnqualifiedName(type)),
                                  Tovane::Logging::DebugLevels::Warning);
}

void GOState::Initialize(Engine::GameObject* target) {
    _gameObject = target;
    CreateLog();
}

void GOState::Awake() {
    if (Log.ComponentName().empty()) CreateLog();
    _semaphore.Initialize();
}

void GOState::OnDestroy() {
    _semaphore.Dispose();
}

std::string GOState::WatchedName() const {
    return _gameObject ? _gameObject->name() : std::string();
}

void GOState::OnEnable() {
    if (PreviousEnabledState) {
        Log.Warning("Already Enabled");
        return;
    }
    if (!_oneTimeStore || StateStored) {
        Log.Debug(std::string("Will Store State, One time store? ") + (_oneTimeStore ? "True" : "False"));
        if (!StateStored) {
            Store();
        } else {
            _stateRestored.AddListener(this, &GOState::OnStateRestored);
            // The recording kept from before is what the next disable writes back: snapshots that
            // wait for this one must wait for that, also on an object's second use.
            StoreActive = true;
        }
    }
    PreviousEnabledState = true;
    StateStored = true;
}

void GOState::OnDisable() {
    if (!PreviousEnabledState) {
        Log.Warning("Already disabled!");
        return;
    }
    // The semaphore is this state's own: a queued restore dies with it.
    _semaphore.Lock([this] { Restore(); });
    PreviousEnabledState = false;
}

void GOState::OnStateRestored(GOState*) {
    _stateRestored.RemoveListener(this, &GOState::OnStateRestored);
    Store();
}

void GOState::Store() {
    Log.Debug("Store!");
    StoreActive = true;
    _stateCached.Invoke(this);
}

void GOState::Restore() {
    Log.Debug("Restore!");
    StoreActive = false;
    _stateRestored.Invoke(this);
}

} // namespace Game::Scripts
