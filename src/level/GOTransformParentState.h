#pragma once
#include <string>

#include "level/GOState.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace Game::Scripts {

/// The watched object's parent; put back at the end of the frame (re-parenting while the pool
/// parks an island would fight the pool's own re-parenting).
class GOTransformParentState : public GOState {
public:
    void Store() override;
    void Restore() override;
    void OnDestroy() override;
    template <class V> void Fields(V& v) { GOState::Fields(v); }

    /// "TransformParentStateRoutine" and this component's hash code.
    std::string RoutineKey() const;

private:
    Engine::Routine RestoreAtEndOfFrame();

    Engine::Ref<Engine::Transform> _parent;
};

} // namespace Game::Scripts
