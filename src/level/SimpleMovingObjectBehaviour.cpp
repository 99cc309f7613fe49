#include "level/SimpleMovingObjectBehaviour.h"

#include "platform/reflection/Reflect.h"
#include "platform/tween/Tweens.h"

TOV_COMPONENT(Game::Scripts::SimpleMovingObjectBehaviour);

namespace Game::Scripts {

void SimpleMovingObjectBehaviour::OnEnable() {
    if (!_target) return;
    Engine::Ref<SimpleMovingObjectBehaviour> self = this;
    Engine::Tween move =
        Engine::Tweens::MoveLocal(_target.get(), transform()->localPosition() + _movement, _period)
            .OnComplete([self] {
                if (self) self->_onComplete.Invoke();
            });
    if (_useEasing) move.SetEase(_easeMode);
}

} // namespace Game::Scripts
