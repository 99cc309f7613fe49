/*
 * Loads assets made of plain fields and writes their fields back as JSON, both through a
 * process-wide table of types. LoadDataAssetFile parses the file, has Read create the object by
 * its type name and fill it, then resolves the references and only after that enables it. Failures
 * along the way go to one ReadContext, so a failed load logs a single error. Writing starts from
 * the object's C++ type instead of a name.
 */
#include "platform/assets/DataAsset.h"

#include <deque>
#include <filesystem>
#include <memory>

#include "platform/assets/AssetFile.h"
#include "platform/assets/ReferenceResolution.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/reflection/TypedRecord.h"

namespace Engine {
namespace Assets {
namespace {

// Built on first use, because types register from static objects in other source files. Appending
// to a deque leaves the pointers handed out by Find and Of valid.
std::deque<DataAssetType>& Types() {
    static std::deque<DataAssetType> types;
    return types;
}

/// Reads the file's record into a new asset; null with the failure in the context.
std::unique_ptr<DataAsset> Read(const Json& document, Reflection::ReadContext& context) {
    Reflection::TypedRecord record;
    if (!Reflection::ReadTypedRecord(document, record, context)) return nullptr;
    const DataAssetType* type = DataAssetTypes::Find(record.type);
    if (!type) {
        context.Fail("type", "unknown data asset type '" + record.type + "'");
        return nullptr;
    }
    // Held by a unique_ptr until the load succeeds, so a failed load deletes the asset without
    // OnEnable or OnDisable having run.
    std::unique_ptr<DataAsset> asset(type->create());
    Reflection::FieldPlace place("fields");
    Reflection::FieldReader reader(context, *record.fields, place);
    type->read(*asset, reader);
    reader.CheckUnknown();
    return context.failed() ? nullptr : std::move(asset);
}

} // namespace

bool DataAssetTypes::Add(DataAssetType type) {
    if (Find(type.name)) {
        Debug::LogError("The data asset type '" + type.name + "' is registered twice.");
        return false;
    }
    Types().push_back(std::move(type));
    return true;
}

const DataAssetType* DataAssetTypes::Find(std::string_view name) {
    for (const DataAssetType& type : Types())
        if (type.name == name) return &type;
    return nullptr;
}

const DataAssetType* DataAssetTypes::Of(const DataAsset& asset) {
    // The match is exact: typeid gives the object's real class, so a class derived from a
    // registered type is not found through its base.
    for (const DataAssetType& type : Types())
        if (type.type == typeid(asset)) return &type;
    return nullptr;
}

Object* LoadDataAssetFile(const std::string& file) {
    Reflection::ReadContext context(file);
    Json document;
    std::unique_ptr<DataAsset> asset = ReadJsonFile(document, context) ? Read(document, context) : nullptr;
    bool resolved = asset && ResolveReferences(context, [](const std::string&, std::string& outError) {
                        outError = "a data asset holds no objects; refer to assets as {\"asset\": path}";
                        return nullptr;
                    });
    if (!resolved) {
        Debug::LogError(context.error());
        return nullptr;
    }
    asset->SetName(std::filesystem::path(file).stem().string());
    asset->OnEnable();
    // Ownership passes to the caller, which frees the asset through its kind's unload function.
    return asset.release();
}

} // namespace Assets

Json WriteDataAssetFields(const DataAsset& asset) {
    class AssetNames final : public Reflection::WriteContext {
    public:
        Json DescribeReference(const Object& target) const override {
            return Json{{"asset", Resources::PathOf(&target)}};
        }
    };
    Json fields = Json::object();
    // An asset of an unregistered type yields an empty object.
    if (const Assets::DataAssetType* type = Assets::DataAssetTypes::Of(asset)) {
        AssetNames names;
        Reflection::FieldWriter writer(names, fields);
        type->write(asset, writer);
    }
    return fields;
}

} // namespace Engine
