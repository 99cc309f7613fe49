#include "core/stats/ScriptableStatBase.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string_view>

#include "platform/assets/AssetKinds.h"
#include "platform/core/Debug.h"
#include "platform/json/Json.h"
#include "platform/reflection/FieldPlace.h"
#include "platform/reflection/FieldReader.h"
#include "platform/reflection/ReadContext.h"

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

Engine::Object* Fail(const std::string& file, const std::string& message) {
    Engine::Debug::LogError("Stat asset " + file + ": " + message + ".");
    return nullptr;
}

const Engine::AssetKindRegistration registration{
    Engine::AssetKind{kStatAssetExtension, &LoadStatAsset,
                      [](Engine::Object* asset) { Engine::Object::DestroyImmediate(asset); }}};

} // namespace

Engine::Object* LoadStatAsset(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Engine::Json json;
    if (!in || !Engine::TryParseJson(text.str(), json) || !json.is_object())
        return Fail(file, "the file is not a JSON object");
    std::string typeName;
    auto typeEntry = json.find("type");
    if (typeEntry == json.end() || !Engine::TryGetString(*typeEntry, typeName))
        return Fail(file, "\"type\" names no stat type");
    const AssetType* type = FindType(typeName);
    if (!type) return Fail(file, "there is no stat type '" + typeName + "'");
    std::unique_ptr<Engine::Object> asset(type->make());
    asset->SetName(std::filesystem::path(file).stem().string());
    auto fields = json.find("fields");
    if (fields == json.end()) return asset.release();
    if (!fields->is_object()) return Fail(file, "\"fields\" is not an object");
    Engine::Reflection::ReadContext context(file);
    type->read(*asset, *fields, context);
    if (context.failed()) {
        Engine::Debug::LogError("Stat asset " + context.error() + ".");
        return nullptr;
    }
    return asset.release();
}

} // namespace Game::Scripts::TovScriptableStats
