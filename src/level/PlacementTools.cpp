/*
 * Two small transform tools: one adds the next Euler step of a repeating list at each call, the
 * other spaces a list of transforms evenly along a vector. The second works on whatever its list
 * holds, set as data or filled from its children.
 */
#include "level/PlacementTools.h"

#include "platform/math/Quaternion.h"
#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Game::Scripts::RectTransformRotationBehaviour);
TOV_METHOD(Game::Scripts::RectTransformRotationBehaviour, NextMove);
TOV_COMPONENT(Game::Scripts::TransformDistanceSetter);
TOV_METHOD(Game::Scripts::TransformDistanceSetter, SetDistances);
TOV_METHOD(Game::Scripts::TransformDistanceSetter, GetChildrens);

namespace Game::Scripts {

void RectTransformRotationBehaviour::NextMove() {
    if (!_rectTransform || _moves.empty()) return;
    _rectTransform->SetEulerAngles(_rectTransform->eulerAngles() +
                                   _moves[static_cast<std::size_t>(_moveIndex)]);
    // With three moves the index runs 0, 1, 2, 0; the empty check above keeps the modulo from
    // dividing by zero.
    _moveIndex = (_moveIndex + 1) % static_cast<int>(_moves.size());
}

void TransformDistanceSetter::SetDistances() {
    // An empty slot still uses up its step: with slot 1 empty, slot 2 stays two steps from the
    // first position.
    for (std::size_t i = 0; i < Transforms.size(); ++i)
        if (Transforms[i])
            Transforms[i]->SetPosition(FirstObjectPosition + DistanceVector * static_cast<float>(i));
}

void TransformDistanceSetter::GetChildrens() {
    Transforms.clear();
    for (Engine::Transform* child : transform()->children())
        Transforms.emplace_back(child);
}

} // namespace Game::Scripts
