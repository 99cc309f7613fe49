/*
 * Turns named material properties into the values a draw uses. Names become integer ids through
 * Shader, and both materials and property blocks store their values under those ids. Resolve looks
 * in a renderer's overrides first, then in the material, then falls back. A material reports a
 * missing property it was asked for, while a block stays silent, since having no override is
 * normal.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace Engine {
namespace {
// Looked up once at start-up, so Resolve needs no lookup by name for each draw.
const int kColor = Shader::PropertyToID("_Color");
const int kMainTex = Shader::PropertyToID("_MainTex");
} // namespace

Material::Material(std::string name, ShaderKind shaderKind) : Object(std::move(name)), shader(shaderKind) {}

int Material::Id(std::string_view name) {
    return Shader::PropertyToID(name);
}

void Material::ReportMissing(int id, const char* kind) const {
    // Ids already reported are remembered per material, so a property read every frame logs once,
    // not every frame. The list is mutable because the const getters end up here. One entry covers
    // an id whatever kind was asked for, so a later miss of the same name as another kind is not
    // logged.
    if (std::find(_reportedMissing.begin(), _reportedMissing.end(), id) != _reportedMissing.end()) return;
    _reportedMissing.push_back(id);
    Debug::LogError("Material '" + name() + "' has no " + kind + " property '" + Shader::NameOf(id) +
                    "'; drawn magenta.");
}

Color Material::GetColor(std::string_view name) const {
    Color value = Color::magenta;
    if (!_properties.TryGetColor(Id(name), value)) ReportMissing(Id(name), "colour");
    return value;
}

float Material::GetFloat(std::string_view name) const {
    float value = 0.0f;
    if (!_properties.TryGetFloat(Id(name), value)) ReportMissing(Id(name), "float");
    return value;
}

int Material::GetInt(std::string_view name) const {
    int value = 0;
    if (!_properties.TryGetInt(Id(name), value)) ReportMissing(Id(name), "int");
    return value;
}

Texture* Material::GetTexture(std::string_view name) const {
    Texture* value = nullptr;
    if (!_properties.TryGetTexture(Id(name), value)) ReportMissing(Id(name), "texture");
    // Null has two sources: a property that is absent, which was reported above, and one that was
    // set to null, which is not reported. Both give the magenta texture, so callers never see the
    // difference.
    return value ? value : Texture2D::missing();
}

SurfaceValues Material::Resolve(const PropertySheet* overrides) const {
    SurfaceValues surface;
    surface.lit = shader == ShaderKind::Standard;
    surface.transparent = transparent;
    // The && stops at the first sheet that has the colour, so the material is asked only when
    // there is no override. An override also hides a colour missing from the material, and nothing
    // is logged then.
    if (!(overrides && overrides->TryGetColor(kColor, surface.color)) &&
        !_properties.TryGetColor(kColor, surface.color)) {
        ReportMissing(kColor, "colour");
        surface.color = Color::magenta;
    }
    Texture* texture = nullptr;
    // A texture is optional: when neither sheet has one, mainTexture keeps its default and nothing
    // is logged. An entry that is found but null becomes the magenta texture.
    if ((overrides && overrides->TryGetTexture(kMainTex, texture)) ||
        _properties.TryGetTexture(kMainTex, texture))
        surface.mainTexture = texture ? texture : Texture2D::missing();
    // A colour with less than full alpha blends even when the material was not marked.
    surface.transparent = surface.transparent || surface.color.a < 1.0f;
    // The alpha test sees the colour after overrides: an opaque material overridden to alpha 0.5
    // is blended for that renderer alone, while alpha 1 leaves the material's own flag in charge.
    return surface;
}

void MaterialPropertyBlock::SetColor(std::string_view name, Color value) {
    _sheet.SetColor(Shader::PropertyToID(name), value);
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    _sheet.SetFloat(Shader::PropertyToID(name), value);
}

void MaterialPropertyBlock::SetInt(std::string_view name, int value) {
    _sheet.SetInt(Shader::PropertyToID(name), value);
}

void MaterialPropertyBlock::SetTexture(std::string_view name, Texture* value) {
    _sheet.SetTexture(Shader::PropertyToID(name), value);
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    // The Try call's result is ignored on purpose in these getters: on a miss the preset value is
    // what the caller gets. HasProperty tells a stored black, 0 or null from an absent one.
    Color value = Color::black;
    _sheet.TryGetColor(Shader::PropertyToID(name), value);
    return value;
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const {
    float value = 0.0f;
    _sheet.TryGetFloat(Shader::PropertyToID(name), value);
    return value;
}

int MaterialPropertyBlock::GetInt(std::string_view name) const {
    int value = 0;
    _sheet.TryGetInt(Shader::PropertyToID(name), value);
    return value;
}

Texture* MaterialPropertyBlock::GetTexture(std::string_view name) const {
    Texture* value = nullptr;
    _sheet.TryGetTexture(Shader::PropertyToID(name), value);
    return value;
}

bool MaterialPropertyBlock::HasProperty(std::string_view name) const {
    return _sheet.Has(Shader::PropertyToID(name));
}

} // namespace Engine
