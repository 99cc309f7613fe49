#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"
#include "platform/reflection/FieldPlace.h"

namespace Engine {
class Component;
class EventListBase;
class GameObject;
class Object;
} // namespace Engine

namespace Engine::Reflection {

/// A reference as a file writes it, not yet resolved. In the file's own objects: "Path/To/Object"
/// or "Path/To/Object:ComponentType" (the empty path is the prefab's root; in a scene the first name
/// is a root object). To a loaded asset: {"asset": "prefabs/Bullet", "path": "Muzzle:Transform"}
/// ("path" optional, inside a prefab template).
struct ReferenceSpec {
    std::string asset;      ///< empty: a reference inside the file
    std::string objectPath; ///< names separated by '/'
    std::string typeName;   ///< empty: no component named
};

/// Reads a reference; false with outError set when the value is not one of the forms above.
/// null is not a reference (callers treat it as "none" first).
bool ParseReference(const Json& value, ReferenceSpec& out, std::string& outError);
/// The text form "objectPath" or "objectPath:typeName".
std::string JoinPath(const std::string& objectPath, const std::string& typeName);

/// What a reference resolved to: an object (and a named component of it), or an asset that is
/// not a scene object.
struct RefTarget {
    GameObject* object = nullptr;
    Component* component = nullptr;
    Object* asset = nullptr;
};

/// Stores a resolved target into the field it was read for; false with outError when the target
/// does not fit the field's type.
using AssignFn = bool (*)(void* field, const RefTarget& target, std::string& outError);

/// A reference field waiting for the whole file to be built.
struct PendingReference {
    ReferenceSpec reference;
    std::string place;
    void* field;
    AssignFn assign;
};

/// A persistent event-list entry waiting for its target.
struct PendingBinding {
    ReferenceSpec target;
    std::string place;
    EventListBase* list;
    std::size_t index;
};

/// The state of reading one file: its name, the first error, and the references to resolve once
/// every object exists.
class ReadContext {
public:
    explicit ReadContext(std::string file) : _file(std::move(file)) {}

    const std::string& file() const { return _file; }
    bool failed() const { return !_error.empty(); }
    /// "file: place: message" of the first failure; empty while none.
    const std::string& error() const { return _error; }
    /// Records a failure; only the first one is kept.
    void Fail(const FieldPlace& place, std::string_view message) { Fail(place.ToString(), message); }
    void Fail(std::string_view place, std::string_view message);

    std::vector<PendingReference> references;
    std::vector<PendingBinding> bindings;

private:
    std::string _file;
    std::string _error;
};

} // namespace Engine::Reflection
