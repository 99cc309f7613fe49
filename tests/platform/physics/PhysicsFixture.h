/*
 * Shared groundwork for the physics tests: builders put named colliders into the engine, and a
 * recorder behaviour on an object logs the contacts it is told of while frames are stepped. A test
 * builds its scene, steps frames, then reads transforms, bodies or the log. Since the log holds
 * plain strings made from object names, the names given to the builders are part of what a test
 * asserts.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineTest.h"

namespace PhysicsTests {

/// Records every contact callback as "<kind> <other object's name>", in order.
class ContactRecorder : public Engine::Behaviour {
public:
    std::vector<std::string> events;
    /// The Collision of each OnCollisionEnter, in order.
    std::vector<Engine::Collision> enters;

    void OnCollisionEnter(const Engine::Collision& c) override {
        Record("CollisionEnter", c);
        enters.push_back(c);
    }
    void OnCollisionStay(const Engine::Collision& c) override { Record("CollisionStay", c); }
    void OnCollisionExit(const Engine::Collision& c) override { Record("CollisionExit", c); }
    void OnTriggerEnter(Engine::Collider* other) override { events.push_back("TriggerEnter " + Name(other)); }
    void OnTriggerStay(Engine::Collider* other) override { events.push_back("TriggerStay " + Name(other)); }
    void OnTriggerExit(Engine::Collider* other) override { events.push_back("TriggerExit " + Name(other)); }

    // Compares whole strings, so the object's name must be included: "CollisionStay floor" counts,
    // "CollisionStay" alone gives 0.
    int Count(std::string_view event) const {
        int n = 0;
        for (const auto& e : events)
            n += e == event;
        return n;
    }
    /// The events with runs of the same event folded into one.
    std::vector<std::string> Folded() const {
        // Only neighbours are merged: Enter, Stay, Stay, Exit, Enter becomes Enter, Stay, Exit,
        // Enter. Stays that alternate between two objects remain separate entries.
        std::vector<std::string> out;
        for (const auto& e : events)
            if (out.empty() || out.back() != e) out.push_back(e);
        return out;
    }

private:
    static std::string Name(const Engine::Collider* c) { return c ? c->gameObject()->name() : "<null>"; }
    void Record(const char* kind, const Engine::Collision& c) {
        events.push_back(std::string(kind) + " " + (c.gameObject ? c.gameObject->name() : "<null>"));
    }
};

/// A fresh engine per test; one frame is one fixed step of 0.02 s.
class PhysicsTest : public TestSupport::EngineTest {
protected:
    static Engine::GameObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                                   bool trigger = false) {
        // No Rigidbody is added, so the box is a static collider until a test adds one. The
        // position is the box's centre: size 1 at z = 5 spans 4.5 to 5.5.
        auto* go = Engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return go;
    }
    /// A sphere with a dynamic rigid body (gravity as given).
    static Engine::GameObject* Ball(const std::string& name, glm::vec3 position, float radius = 0.5f,
                                    bool gravity = false) {
        auto* go = Engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* body = go->AddComponent<Engine::Rigidbody>();
        // With gravity off, a velocity set by a test is not altered by falling.
        body->SetUseGravity(gravity);
        go->AddComponent<Engine::SphereCollider>()->SetRadius(radius);
        return go;
    }
    // Callers use the result unchecked, so the object must have a Rigidbody.
    static Engine::Rigidbody* BodyOf(Engine::GameObject* go) { return go->GetComponent<Engine::Rigidbody>(); }
};

} // namespace PhysicsTests
