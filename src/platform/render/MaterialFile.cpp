/*
 * Reads a material file from JSON into a new Material. LoadMaterialFile parses the document, Read
 * sends each top-level key to its reader, and the readers record problems in a shared ReadContext
 * together with their place in the file. A recorded failure stops the loops and discards the whole
 * material, so a half-read one never gets out. A texture that cannot be loaded is the exception:
 * it is logged on the spot and replaced.
 */
#include <filesystem>
#include <memory>

#include "platform/assets/AssetFile.h"
#include "platform/assets/AssetKinds.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/reflection/JsonValues.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace Engine::Assets {
namespace {

using Reflection::FieldPlace;
using Reflection::ReadContext;

// Constructed during static initialisation, which ties the extension to its loader and to the
// function that destroys what was loaded.
const AssetKindRegistration materialKind{
    AssetKind{kMaterialExtension, &LoadMaterialFile, &Object::DestroyImmediate}};

bool ReadShader(const Json& value, Material& material, const FieldPlace& place, ReadContext& context) {
    // A value that is not a string equals neither name, so it ends in the same failure as an
    // unknown name.
    if (value == "Standard")
        material.shader = ShaderKind::Standard;
    else if (value == "Unlit")
        material.shader = ShaderKind::Unlit;
    else
        context.Fail(place, "expected \"Standard\" or \"Unlit\"");
    return !context.failed();
}

/// A missing texture is not fatal: the material shows the magenta texture instead.
Texture* LoadTexture(const Json& value, const FieldPlace& place, ReadContext& context) {
    // A value of the wrong type is an error in the file itself and fails the load, unlike a path
    // that leads to no texture.
    if (!value.is_string()) {
        context.Fail(place, "expected the path of a texture asset");
        return nullptr;
    }
    std::string error;
    // The cast gives null both when loading failed and when the asset is of another kind. An empty
    // error text tells the second case apart for the message below.
    auto* texture = dynamic_cast<Texture*>(Resources::TryLoad(value.get<std::string>(), error));
    if (texture) return texture;
    Debug::LogError(context.file() + ": " + place.ToString() + ": " +
                    (error.empty() ? "the asset is not a texture" : error) + "; drawn magenta");
    return Texture2D::missing();
}

// Shared by the colour, float and int tables: T selects how each value is parsed, and set stores
// it under its name. Only values that parsed reach set.
template <class T, class Set>
void ReadValues(const Json& table, const FieldPlace& place, ReadContext& context, Set set) {
    if (!table.is_object()) {
        context.Fail(place, "expected an object of property values by name");
        return;
    }
    // The failure check in the condition ends the table at its first bad entry, and the caller's
    // loop then stops for the same reason.
    for (auto it = table.begin(); it != table.end() && !context.failed(); ++it) {
        FieldPlace entry(place, it.key());
        T value{};
        std::string error;
        if (!Reflection::ReadJsonValue(*it, value, error))
            context.Fail(entry, error);
        else
            set(it.key(), value);
    }
}

bool Read(const Json& document, Material& material, ReadContext& context) {
    FieldPlace top("");
    // Checked before the loop because the key of an entry exists only for objects.
    if (!document.is_object()) {
        context.Fail(top, "expected an object");
        return false;
    }
    for (auto it = document.begin(); it != document.end() && !context.failed(); ++it) {
        const std::string& key = it.key();
        FieldPlace place(top, key);
        if (key == "shader") {
            ReadShader(*it, material, place, context);
        } else if (key == "transparent") {
            std::string error;
            // Parsed straight into the material's field; if parsing fails, the material is thrown
            // away anyway.
            if (!Reflection::ReadJsonValue(*it, material.transparent, error)) context.Fail(place, error);
        } else if (key == "colors") {
            ReadValues<Color>(*it, place, context,
                              [&](const std::string& n, Color v) { material.SetColor(n, v); });
        } else if (key == "floats") {
            ReadValues<float>(*it, place, context,
                              [&](const std::string& n, float v) { material.SetFloat(n, v); });
        } else if (key == "ints") {
            ReadValues<int>(*it, place, context, [&](const std::string& n, int v) { material.SetInt(n, v); });
        } else if (key == "textures" && it->is_object()) {
            // Each entry's place is nested in that of the table, so a message names the single
            // texture. After a failure a null texture is still set, which does no harm because the
            // material is dropped.
            for (auto t = it->begin(); t != it->end() && !context.failed(); ++t)
                material.SetTexture(t.key(), LoadTexture(*t, FieldPlace(place, t.key()), context));
        } else {
            // A "textures" value that is not an object also lands here, hence the choice of
            // message. Unknown keys fail the load, so a misspelt key cannot pass unnoticed.
            context.Fail(place,
                         key == "textures" ? "expected an object of texture paths by name" : "unknown key");
        }
    }
    return !context.failed();
}

} // namespace

Object* LoadMaterialFile(const std::string& file) {
    ReadContext context(file);
    Json document;
    // The material is named after the file without folder or extension: "props/gold.mat" gives
    // "gold". Until release the unique_ptr owns it, so the failure path below frees it.
    auto material = std::make_unique<Material>(std::filesystem::path(file).stem().string());
    if (!ReadJsonFile(document, context) || !Read(document, *material, context)) {
        Debug::LogError(context.error());
        return nullptr;
    }
    // Ownership passes to the caller.
    return material.release();
}

} // namespace Engine::Assets
