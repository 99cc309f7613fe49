/*
 * Turns a stat asset file into a live object. LoadStatAsset opens a read context, Read parses the
 * JSON and looks its type name up in a constant table, and the matching row creates the object and
 * fills its fields. Failures collect in the context, so the steps below only return null and the
 * caller logs a single error at the end. A static registration ties the loader to the file
 * extension.
 */
#include "core/stats/ScriptableStatBase.h"

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/assets/AssetFile.h"
#include "platform/assets/AssetKinds.h"
#include "platform/core/Debug.h"
#include "platform/json/Json.h"
#include "platform/reflection/FieldPlace.h"
#include "platform/reflection/FieldReader.h"
#include "platform/reflection/ReadContext.h"
#include "platform/reflection/TypedRecord.h"

namespace Game::Scripts::TovScriptableStats {
namespace {

template <class S> Engine::Object* Make() {
    return new S();
}

struct AssetType {
    std::string_view name;
    Engine::Object* (*make)();
    void (*read)(Engine::Object& asset, const Engine::Json& fields, Engine::Reflection::ReadContext& context);
};

// The cast is unchecked, so the asset must come from the Make of the same S; TypeOf keeps the two
// paired in one row.
template <class S>
void ReadInto(Engine::Object& asset, const Engine::Json& fields, Engine::Reflection::ReadContext& context) {
    Engine::Reflection::ReadFields(fields, static_cast<S&>(asset), Engine::Reflection::FieldPlace("fields"),
                                   context);
}

template <class S> constexpr AssetType TypeOf(std::string_view name) {
    return AssetType{name, &Make<S>, &ReadInto<S>};
}

constexpr AssetType kTypes[] = {
    TypeOf<TovBoolStat>("TovBoolStat"),   TypeOf<TovDateStat>("TovDateStat"),
    TypeOf<TovFloatStat>("TovFloatStat"), TypeOf<TovIntegerStat>("TovIntegerStat"),
    TypeOf<TovLongStat>("TovLongStat"),   TypeOf<TovStringStat>("TovStringStat"),
};

const AssetType* FindType(const std::string& name) {
    for (const AssetType& type : kTypes)
        if (type.name == name) return &type;
    return nullptr;
}

/// Reads the file into a new stat asset; null with the failure in the context.
std::unique_ptr<Engine::Object> Read(Engine::Reflection::ReadContext& context) {
    Engine::Json document;
    Engine::Reflection::TypedRecord record;
    if (!Engine::Assets::ReadJsonFile(document, context) ||
        !Engine::Reflection::ReadTypedRecord(document, record, context))
        return nullptr;
    const AssetType* type = FindType(record.type);
    if (!type) {
        context.Fail("type", "there is no stat type '" + record.type + "'");
        return nullptr;
    }
    std::unique_ptr<Engine::Object> asset(type->make());
    type->read(*asset, *record.fields, context);
    // A failed field read can leave the object half filled; returning null lets the unique_ptr
    // delete it on the way out.
    return context.failed() ? nullptr : std::move(asset);
}

// Registers loading and freeing together, because LoadStatAsset hands its object over as a raw
// pointer.
const Engine::AssetKindRegistration registration{
    Engine::AssetKind{kStatAssetExtension, &LoadStatAsset,
                      [](Engine::Object* asset) { Engine::Object::DestroyImmediate(asset); }}};

} // namespace

Engine::Object* LoadStatAsset(const std::string& file) {
    Engine::Reflection::ReadContext context(file);
    std::unique_ptr<Engine::Object> asset = Read(context);
    if (!asset) {
        Engine::Debug::LogError("Stat asset " + context.error() + ".");
        return nullptr;
    }
    // The name is the file name without folder and last extension: "stats/Coin.stat" gives "Coin".
    asset->SetName(std::filesystem::path(file).stem().string());
    return asset.release();
}

} // namespace Game::Scripts::TovScriptableStats
