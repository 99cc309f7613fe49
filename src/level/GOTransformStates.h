#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "level/GOState.h"

namespace Game::Scripts {

/// The watched object's local position.
class GOLocalSpacePositionState : public GOState {
public:
    void Store() override;
    void Restore() override;
    template <class V> void Fields(V& v) { GOState::Fields(v); }

private:
    glm::vec3 _localPosition{0.0f};
};

/// The watched object's local rotation.
class GOLocalSpaceRotationState : public GOState {
public:
    void Store() override;
    void Restore() override;
    template <class V> void Fields(V& v) { GOState::Fields(v); }

private:
    glm::quat _localRotation = glm::identity<glm::quat>();
};

/// The watched object's world position.
class GOWorldSpacePositionState : public GOState {
public:
    void Store() override;
    void Restore() override;
    template <class V> void Fields(V& v) { GOState::Fields(v); }

private:
    glm::vec3 _position{0.0f};
};

/// The watched object's world rotation.
class GOWorldSpaceRotationState : public GOState {
public:
    void Store() override;
    void Restore() override;
    template <class V> void Fields(V& v) { GOState::Fields(v); }

private:
    glm::quat _rotation = glm::identity<glm::quat>();
};

/// The watched object's local scale (the name notwithstanding).
class GOWorldSpaceScaleState : public GOState {
public:
    void Store() override;
    void Restore() override;
    template <class V> void Fields(V& v) { GOState::Fields(v); }

private:
    glm::vec3 _scale{1.0f};
};

} // namespace Game::Scripts
