/*
 * Writes an object tree as JSON by recursion, one record per object with its children nested
 * inside. TreeNames is handed down to the record writer and turns each reference into text that
 * depends on where the target lies: inside the tree, in a loaded asset, or elsewhere. The nodes
 * share one TreeNames, so paths are relative to the root of the dump at any depth.
 */
#include "platform/assets/ObjectDump.h"

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/reflection/ObjectRecord.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine {
namespace {

/// Names from below ancestor down to object, separated by '/' ("" when object is ancestor).
std::string PathBelow(const Transform* ancestor, const Transform* object) {
    std::string path;
    // Climbs from the object and puts each name in front: for Gun under Hull under Ship, the path
    // below Ship is "Hull/Gun". With a null ancestor the climb ends above the root, giving
    // "Ship/Hull/Gun".
    for (const Transform* t = object; t && t != ancestor; t = t->parent())
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    return path;
}

class TreeNames final : public Reflection::WriteContext {
public:
    explicit TreeNames(const GameObject& root) : _root(root.transform()) {}

    Json DescribeReference(const Object& target) const override {
        auto* component = dynamic_cast<const Component*>(&target);
        auto* object = component ? component->gameObject() : dynamic_cast<const GameObject*>(&target);
        // Neither a component nor an object of a tree, so the target can only be named as an
        // asset; "?" stands in when it has no path.
        if (!object) return AssetReference(Resources::PathOf(&target), {});
        std::string type;
        if (component) type.append(":").append(Reflection::TypeRegistry::NameOf(typeid(*component)));
        const Transform* transform = object->transform();
        if (transform->IsChildOf(_root)) return PathBelow(_root, transform) + type;
        const Transform* top = const_cast<Transform*>(transform)->root();
        // An asset's path is looked up by its root object, so a target deep in a template is named
        // by that path plus its own path below the root.
        std::string asset = Resources::PathOf(top->gameObject());
        if (!asset.empty()) return AssetReference(asset, PathBelow(top, transform) + type);
        std::string scene = object->scene() ? object->scene()->name() : "?";
        return Json{{"outside", scene + "/" + PathBelow(nullptr, transform) + type}};
    }

private:
    static Json AssetReference(const std::string& asset, const std::string& path) {
        Json reference{{"asset", asset.empty() ? "?" : asset}};
        // Left out when the target is the asset's root object itself; a component on that root
        // still gets a path, such as ":Type".
        if (!path.empty()) reference["path"] = path;
        return reference;
    }

    const Transform* _root;
};

Json WriteObject(const GameObject& object, const TreeNames& names) {
    Json record = Reflection::WriteObjectRecord(object, names);
    Json children = Json::array();
    for (const Transform* child : object.transform()->children())
        children.push_back(WriteObject(*child->gameObject(), names));
    record["children"] = std::move(children);
    return record;
}

} // namespace

Json WriteObjectTree(const GameObject& root) {
    TreeNames names(root);
    return Json{{"objects", Json::array({WriteObject(root, names)})}};
}

std::string Dump(const GameObject& root) {
    return WriteObjectTree(root).dump(2);
}

} // namespace Engine
