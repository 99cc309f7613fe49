/*
 * Turns the references queued while a file was read into pointers and hands them to the waiting
 * fields and event lists. Resolve first finds an asset or an object, then narrows an object down
 * to a component when the reference names a type. Plain references go before event bindings, and
 * the first failure ends the pass; what was assigned before it stays assigned, so the caller has
 * to discard the half-linked objects.
 */
#include "platform/assets/ReferenceResolution.h"

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/reflection/EventList.h"
#include "platform/reflection/TypeRegistry.h"

namespace Engine::Assets {
namespace {

using Reflection::ReferenceSpec;
using Reflection::RefTarget;

/// The reference as a message names it: 'Path:Type', or 'asset' at 'Path:Type'.
std::string Describe(const ReferenceSpec& reference) {
    std::string where = "'" + Reflection::JoinPath(reference.objectPath, reference.typeName) + "'";
    if (reference.asset.empty()) return where;
    // The joined text is '' when the reference names neither a path nor a type, and the asset then
    // stands alone in the message.
    return "'" + reference.asset + "'" + (where == "''" ? "" : " at " + where);
}

// On success sets out.object for a prefab and out.asset for any other kind, never both; Resolve
// tells the two cases apart by that.
bool ResolveAsset(const ReferenceSpec& reference, RefTarget& out, std::string& outError) {
    Object* asset = Resources::TryLoad(reference.asset, outError);
    if (!asset) {
        // TryLoad leaves the error empty when the loader has logged the cause itself, but the
        // caller still needs a message to record with the place of the reference.
        if (outError.empty()) outError = "the asset '" + reference.asset + "' could not be loaded";
        return false;
    }
    auto* prefab = dynamic_cast<GameObject*>(asset);
    if (!prefab) {
        if (!reference.objectPath.empty() || !reference.typeName.empty()) {
            outError = "only prefab assets have objects inside them";
            return false;
        }
        out.asset = asset;
        return true;
    }
    out.object = FindBelow(prefab, reference.objectPath);
    if (!out.object)
        outError = "no object at '" + reference.objectPath + "' in the asset '" + reference.asset + "'";
    return out.object != nullptr;
}

bool ResolveComponent(const ReferenceSpec& reference, RefTarget& out, std::string& outError) {
    // Without a type the object itself is the target, and out.component stays null.
    if (reference.typeName.empty()) return true;
    const Reflection::ComponentType* type = Reflection::TypeRegistry::Find(reference.typeName);
    if (!type) {
        outError = "unknown component type '" + reference.typeName + "'";
        return false;
    }
    // When several components match the type, the first in the object's component order wins.
    for (const auto& component : out.object->components())
        if (type->isInstance(*component)) {
            out.component = component.get();
            return true;
        }
    outError = "'" + reference.objectPath + "' has no " + reference.typeName;
    return false;
}

bool Resolve(const ReferenceSpec& reference, const FindInFile& findInFile, RefTarget& out,
             std::string& outError) {
    out = {};
    if (!reference.asset.empty()) {
        if (!ResolveAsset(reference, out, outError)) return false;
        // An asset that is not a prefab leaves out.object null, so it must not reach
        // ResolveComponent, which reads that object's components.
        if (out.asset) return true;
    } else if (!(out.object = findInFile(reference.objectPath, outError))) {
        return false;
    }
    return ResolveComponent(reference, out, outError);
}

} // namespace

GameObject* FindBelow(GameObject* root, std::string_view path) {
    if (path.empty()) return root;
    Transform* found = root->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

bool ResolveReferences(Reflection::ReadContext& context, const FindInFile& findInFile) {
    for (const Reflection::PendingReference& pending : context.references) {
        RefTarget target;
        std::string error;
        if (!Resolve(pending.reference, findInFile, target, error)) {
            context.Fail(pending.place, error);
            return false;
        }
        if (!pending.assign(pending.field, target, error)) {
            // An error from assign gets the reference put in front, unlike the errors of Resolve
            // above, which are recorded as they are.
            context.Fail(pending.place, Describe(pending.reference) + ": " + error);
            return false;
        }
    }
    for (const Reflection::PendingBinding& pending : context.bindings) {
        RefTarget target;
        std::string error;
        // Bind runs only on a resolved target; either step leaves its message in the same error
        // string.
        if (!Resolve(pending.target, findInFile, target, error) ||
            !pending.list->Bind(pending.index, target, error)) {
            context.Fail(pending.place, error);
            return false;
        }
    }
    return true;
}

} // namespace Engine::Assets
