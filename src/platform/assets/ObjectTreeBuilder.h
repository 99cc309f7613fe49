#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/json/Json.h"
#include "platform/reflection/ReadContext.h"

namespace Engine {
class Component;
class GameObject;
class Scene;
} // namespace Engine

namespace Engine::Assets {

/// Builds the objects of one prefab or scene file ({"objects": [object records]}) into a scene
/// that is not loaded, so nothing wakes up, in steps that an asynchronous load spreads over frames:
/// Begin (read and parse the file), Step (build some objects), Finish (resolve references and event targets).
/// Every failure keeps the first error, "file: place: message"; Abort then removes what was built.
/// Between steps the built objects may be destroyed by others: Step and Finish check them first and
/// fail, since the pending references point into their components.
class ObjectTreeBuilder {
public:
    enum class Scope {
        /// Exactly one root; reference paths start below it ("" is the root itself).
        Prefab,
        /// Any number of roots; reference paths start with a root's name.
        Scene,
    };

    ObjectTreeBuilder(std::string file, Scope scope, Scene* into);

    /// Reads the file and checks the outline of the tree. False on failure.
    bool Begin();
    /// Builds up to budget more objects. False on failure.
    bool Step(std::size_t budget);
    bool built() const { return _next == _nodes.size(); }
    /// Fraction of the objects built, 0 to 1.
    float progress() const;
    /// Resolves every reference and event-list target. False on failure.
    bool Finish();
    /// Destroys every object built so far.
    void Abort();
    /// Records a failure found outside the file (the scene went); place may be empty.
    void Fail(std::string_view place, std::string_view message) { _context.Fail(place, message); }

    const std::string& error() const { return _context.error(); }
    /// The built root objects, in file order.
    std::vector<GameObject*> roots() const;

private:
    struct Node {
        const Json* record;
        int parent;        ///< node index, -1 for a root
        std::size_t index; ///< in the parent's "children" (or in "objects")
        Ref<GameObject> object;
        std::vector<Ref<Component>> components; ///< as built, checked before every later step
    };

    /// False (and failed) when an object or component built on an earlier step was destroyed.
    bool Intact();
    bool Outline(const Json& records, int parent, const Reflection::FieldPlace& place);
    std::string PlaceOf(std::size_t node) const;
    GameObject* FindObject(const std::string& path, std::string& outError) const;

    Reflection::ReadContext _context;
    Scope _scope;
    Scene* _into;
    Json _document;
    std::vector<Node> _nodes;
    std::size_t _next = 0;
};

} // namespace Engine::Assets
