#pragma once
#include "level/GOState.h"

namespace Game::Scripts {

/// Records nothing; its restore completes 5 seconds of real time after it began, holding the
/// semaphores that wait for it that long.
class GODummyState : public GOState {
public:
    static constexpr float RestoreDelay = 5;
    void Restore() override;
    template <class V> void Fields(V& v) { GOState::Fields(v); }
};

} // namespace Game::Scripts
