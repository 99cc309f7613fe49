#pragma once
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/Object.h"
#include "platform/reflection/FieldReader.h"
#include "platform/reflection/FieldWriter.h"
#include "platform/reflection/Reflect.h"

namespace Engine {

/// An asset made of data fields only (difficulty tables, island lists, themes), loaded from
/// `<path>.asset`: {"type": "GameDifficulty", "fields": {...}}. A type derives from DataAsset, lists
/// its fields as components do, and is registered with TOV_DATA_ASSET(Type). References in it may
/// only name assets ({"asset": ...}). Its name is the file's name without extension.
class DataAsset : public Object {
public:
    /// Called once the asset is loaded: its fields are read and its references resolved.
    virtual void OnEnable() {}
    /// Called when the asset is unloaded, before it is deleted.
    virtual void OnDisable() {}

protected:
    void DestroyNow() override {
        OnDisable();
        delete this;
    }
};

namespace Assets {

/// One registered data asset type.
struct DataAssetType {
    std::string name;
    std::type_index type = typeid(void);
    DataAsset* (*create)() = nullptr;
    void (*read)(DataAsset& asset, Reflection::FieldReader& reader) = nullptr;
    void (*write)(const DataAsset& asset, Reflection::FieldWriter& writer) = nullptr;
};

/// Data asset types by name and by C++ type. Process-wide.
class DataAssetTypes {
public:
    /// A taken name is refused (logged) and false returned.
    static bool Add(DataAssetType type);
    static const DataAssetType* Find(std::string_view name);
    static const DataAssetType* Of(const DataAsset& asset);
};

/// The extension of data asset files.
inline constexpr const char* kDataAssetExtension = ".asset";

/// Reads a data asset file; null after logging one error naming the file and the place in it.
Object* LoadDataAssetFile(const std::string& file);

template <class T> struct DataAssetRegistration {
    explicit DataAssetRegistration(std::string_view name) {
        static_assert(std::is_base_of_v<DataAsset, T> && std::is_default_constructible_v<T>);
        DataAssetType type;
        type.name = std::string(Reflection::UnqualifiedName(name));
        type.type = typeid(T);
        type.create = []() -> DataAsset* { return new T(); };
        type.read = [](DataAsset& asset, Reflection::FieldReader& reader) {
            Reflection::VisitFields(static_cast<T&>(asset), reader);
        };
        type.write = [](const DataAsset& asset, Reflection::FieldWriter& writer) {
            Reflection::VisitFields(const_cast<T&>(static_cast<const T&>(asset)), writer);
        };
        DataAssetTypes::Add(std::move(type));
    }
};

} // namespace Assets

/// The data asset's fields as JSON (the "fields" of its file).
Json WriteDataAssetFields(const DataAsset& asset);

} // namespace Engine

/// Registers a data asset type under its class name without namespaces.
#define TOV_DATA_ASSET(Type)                                                                                 \
    static const ::Engine::Assets::DataAssetRegistration<Type> TOV_REFLECT_UNIQUE(tovDataAsset_)(#Type)
