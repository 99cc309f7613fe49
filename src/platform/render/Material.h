#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/render/DrawItems.h"
#include "platform/render/PropertySheet.h"

namespace Engine {

class Texture;

/// Which built-in shader a material draws with: lit by the scene's light, or its colour as is.
enum class ShaderKind { Standard, Unlit };

/// A surface look shared by every renderer that uses it: a shader and named properties (colours,
/// floats, ints, textures). The built-in shaders read "_Color" and "_MainTex". Loaded from
/// `<path>.mat` (see assets/README.md) or made in code. Changing a material changes every renderer
/// using it; per-renderer changes go through MaterialPropertyBlock.
class Material final : public Object {
public:
    explicit Material(std::string name = "Material", ShaderKind shader = ShaderKind::Standard);

    ShaderKind shader = ShaderKind::Standard;
    /// Drawn after opaque surfaces, blended, farthest first.
    bool transparent = false;

    void SetColor(std::string_view name, Color value) { _properties.SetColor(Id(name), value); }
    void SetFloat(std::string_view name, float value) { _properties.SetFloat(Id(name), value); }
    void SetInt(std::string_view name, int value) { _properties.SetInt(Id(name), value); }
    void SetTexture(std::string_view name, Texture* value) { _properties.SetTexture(Id(name), value); }
    /// A missing property logs one error naming the material and reads as magenta, 0 or the
    /// magenta texture.
    Color GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    Texture* GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const { return _properties.Has(Id(name)); }

    /// "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

    const PropertySheet& properties() const { return _properties; }
    /// What a draw with this material looks like, with a renderer's overrides (may be null) on top.
    SurfaceValues Resolve(const PropertySheet* overrides) const;

protected:
    void DestroyNow() override { delete this; }

private:
    static int Id(std::string_view name);
    /// Logs the first miss of each property.
    void ReportMissing(int id, const char* kind) const;

    PropertySheet _properties;
    mutable std::vector<int> _reportedMissing;
};

/// Per-renderer values that override the renderer's material without changing it.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, Color value);
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetTexture(std::string_view name, Texture* value);
    /// The override, or black / 0 / null when the block has none.
    Color GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    Texture* GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;
    bool isEmpty() const { return _sheet.empty(); }
    void Clear() { _sheet.Clear(); }

    const PropertySheet& sheet() const { return _sheet; }

private:
    PropertySheet _sheet;
};

namespace Assets {
/// The extension of material files.
inline constexpr const char* kMaterialExtension = ".mat";
/// Reads a material file; null after logging one error naming the file and the place in it.
Object* LoadMaterialFile(const std::string& file);
} // namespace Assets

} // namespace Engine
