#include "level/SimpleMovingObjectBehaviour.h"

#include "platform/reflection/Reflect.h"
#include "platform/tween/Tweens.h"

TOV_COMPONENT(Game::Scripts::SimpleMovingObjectBehaviour);

namespace Game::Scripts {

void SimpleMovingObjectBehaviour::OnEnable() {
    if (!_target) return;
    Engine::Ref<SimpleMovingObjectBehaviour> self = this;
    _move = Engine::Tweens::MoveLocal(_target.get(), transform()->localPosition() + _movement, _period)
                .OnComplete([self] {
                    if (self) self->_onComplete.Invoke();
                });
    if (_useEasing) _move.SetEase(_easeMode);
}

void SimpleMovingObjectBehaviour::OnDisable() {
    // A parked island's snapshots put the target back; a move left running would undo that.
    _move.Kill();
}

} // namespace Game::Scripts
