/*
 * Builds the objects of a prefab or scene file in portions, so that a load can be spread over
 * several calls. Begin parses the file and flattens its nested records into a list of nodes, Step
 * creates objects from that list within a budget, and Finish resolves the references once all
 * objects exist. Step must therefore be repeated until the list is used up before Finish is
 * called. The first failure is kept in the context with its place in the file, and Abort destroys
 * what was built so far.
 */
#include "platform/assets/ObjectTreeBuilder.h"

#include "platform/assets/AssetFile.h"
#include "platform/assets/AssetWorld.h"
#include "platform/assets/ReferenceResolution.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/ObjectRecord.h"

namespace Engine::Assets {

using Reflection::FieldPlace;

ObjectTreeBuilder::ObjectTreeBuilder(std::string file, Scope scope, Scene* into)
    : _context(std::move(file)), _scope(scope), _into(into) {}

bool ObjectTreeBuilder::Begin() {
    if (!ReadJsonFile(_document, _context)) return false;
    FieldPlace top("");
    if (!_document.is_object()) {
        _context.Fail(top, "expected an object with \"objects\"");
        return false;
    }
    for (auto it = _document.begin(); it != _document.end(); ++it)
        if (it.key() != "objects") {
            _context.Fail(FieldPlace(top, it.key()), "unknown key");
            return false;
        }
    auto objects = _document.find("objects");
    FieldPlace place("objects");
    if (objects == _document.end() || !objects->is_array()) {
        _context.Fail(place, "expected an array of object records");
        return false;
    }
    // FindObject relies on this: in a prefab it starts from the first node without checking that
    // there is one.
    if (_scope == Scope::Prefab && objects->size() != 1) {
        _context.Fail(place, "a prefab holds exactly one root object");
        return false;
    }
    return Outline(*objects, -1, place);
}

bool ObjectTreeBuilder::Outline(const Json& records, int parent, const FieldPlace& place) {
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Json& record = records[i];
        int self = static_cast<int>(_nodes.size());
        // Parents are listed before their children, so Step finds the parent's object already
        // made. The node points into the parsed document, which must stay unchanged while nodes
        // are in use.
        _nodes.push_back(Node{&record, parent, i, nullptr});
        if (!record.is_object()) continue; // reported when the object is built
        auto children = record.find("children");
        if (children == record.end()) continue;
        FieldPlace element(place, i);
        FieldPlace childrenPlace(element, "children");
        if (!children->is_array()) {
            _context.Fail(childrenPlace, "expected an array of object records");
            return false;
        }
        if (!Outline(*children, self, childrenPlace)) return false;
    }
    return true;
}

// Rebuilds the place from the stored indexes by walking up the parents: the third child of the
// first root gives "objects[0].children[2]".
std::string ObjectTreeBuilder::PlaceOf(std::size_t node) const {
    const Node& n = _nodes[node];
    std::string index = "[" + std::to_string(n.index) + "]";
    if (n.parent < 0) return "objects" + index;
    return PlaceOf(static_cast<std::size_t>(n.parent)) + ".children" + index;
}

bool ObjectTreeBuilder::Intact() {
    // Only nodes before _next are finished; later ones have no object yet and would wrongly count
    // as destroyed. A built node must still have its object and every component recorded for it.
    for (std::size_t i = 0; i < _next; ++i) {
        const Node& node = _nodes[i];
        bool alive = static_cast<bool>(node.object);
        for (const Ref<Component>& component : node.components)
            alive = alive && component;
        if (!alive) {
            _context.Fail(PlaceOf(i), "destroyed before the load finished");
            return false;
        }
    }
    return true;
}

bool ObjectTreeBuilder::Step(std::size_t budget) {
    // Objects can be destroyed between two steps, and a later node would then be attached to a
    // parent that is gone.
    if (!Intact()) return false;
    for (; budget > 0 && !built(); --budget, ++_next) {
        Node& node = _nodes[_next];
        GameObject* object = CreateObjectIn(_into, "GameObject");
        // Stored before the record is read, so that Abort can still reach a root whose record
        // fails.
        node.object = object;
        if (node.parent >= 0)
            object->transform()->SetParent(_nodes[static_cast<std::size_t>(node.parent)].object->transform(),
                                           false);
        std::string place = PlaceOf(_next);
        Reflection::ReadObjectRecord(*node.record, *object, FieldPlace(place), _context);
        // Remembered for Intact, which thereby also notices a component removed on its own.
        for (const auto& component : object->components())
            node.components.emplace_back(component.get());
        // Returns before _next advances, so the failed node is not counted as built.
        if (_context.failed()) return false;
    }
    return true;
}

float ObjectTreeBuilder::progress() const {
    // With 1 of 4 nodes built this is 0.25. An empty list, as from a scene without objects, counts
    // as complete and avoids dividing by zero.
    return _nodes.empty() ? 1.0f : static_cast<float>(_next) / static_cast<float>(_nodes.size());
}

GameObject* ObjectTreeBuilder::FindObject(const std::string& path, std::string& outError) const {
    GameObject* found = nullptr;
    if (_scope == Scope::Prefab) {
        found = FindBelow(_nodes.front().object.get(), path);
    } else if (path.empty()) {
        outError = "a reference in a scene starts with the name of a root object";
        return nullptr;
    } else {
        std::size_t slash = path.find('/');
        // "Ship/Hull/Gun" splits into the root name "Ship" and the rest "Hull/Gun". Without a
        // slash the whole path is the root name and the rest is empty.
        std::string_view rootName = std::string_view(path).substr(0, slash);
        std::string_view rest =
            slash == std::string::npos ? std::string_view() : std::string_view(path).substr(slash + 1);
        // Roots may share a name, so the search goes on to the next match when the rest of the
        // path is not found below this one.
        for (GameObject* root : roots())
            if (root->name() == rootName && (found = FindBelow(root, rest))) break;
    }
    if (!found) outError = "no object at '" + path + "'";
    return found;
}

bool ObjectTreeBuilder::Finish() {
    if (!Intact()) return false;
    // Runs after the last step because a reference may point to an object that comes later in the
    // file.
    return ResolveReferences(_context, [this](const std::string& path, std::string& outError) {
        return FindObject(path, outError);
    });
}

void ObjectTreeBuilder::Abort() {
    // Destroying the roots takes their children along. The node list is cleared afterwards because
    // roots() reads it.
    for (GameObject* root : roots())
        Object::DestroyImmediate(root);
    _nodes.clear();
    _next = 0;
}

std::vector<GameObject*> ObjectTreeBuilder::roots() const {
    std::vector<GameObject*> out;
    // Roots not yet built, or destroyed since, have no object and are left out.
    for (const Node& node : _nodes)
        if (node.parent < 0 && node.object) out.push_back(node.object.get());
    return out;
}

} // namespace Engine::Assets
