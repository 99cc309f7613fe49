#pragma once
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace Game::Scripts {

/// A value a theme sets on materials.
class IMaterialProperty {
public:
    virtual ~IMaterialProperty() = default;
    /// Sets the value on every mapped material.
    virtual void Apply() const = 0;
};

/// One material that receives a theme value, under this property name ("_Color").
struct MaterialPropertyMapping {
    std::string PropertyName;
    Engine::Ref<Engine::Material> Material;

    template <class V> void Fields(V& v) {
        v("PropertyName", PropertyName);
        v("Material", Material);
    }
};

/// A named theme value and the materials it goes to.
class MaterialProperty : public IMaterialProperty {
public:
    const std::string& PropertyName() const { return _propertyName; }

    template <class V> void Fields(V& v) {
        v("_propertyName", _propertyName);
        v("_materialPropertyMaps", _materialPropertyMaps);
    }

protected:
    std::string _propertyName;
    std::vector<MaterialPropertyMapping> _materialPropertyMaps;
};

/// A theme value of one kind (colour, float, int or texture).
template <class T> class TypedMaterialProperty final : public MaterialProperty {
public:
    T Value{};

    void Apply() const override {
        for (const MaterialPropertyMapping& mapping : _materialPropertyMaps)
            if (Engine::Material* material = mapping.Material.get()) Set(*material, mapping.PropertyName);
    }

    template <class V> void Fields(V& v) {
        MaterialProperty::Fields(v);
        v("Value", Value);
    }

private:
    void Set(Engine::Material& material, const std::string& name) const {
        if constexpr (std::is_same_v<T, Engine::Ref<Engine::Texture>>)
            material.SetTexture(name, Value.get());
        else if constexpr (std::is_same_v<T, Engine::Color>)
            material.SetColor(name, Value);
        else if constexpr (std::is_same_v<T, float>)
            material.SetFloat(name, Value);
        else
            material.SetInt(name, Value);
    }
};

using ColorProperty = TypedMaterialProperty<Engine::Color>;
using FloatProperty = TypedMaterialProperty<float>;
using IntegerProperty = TypedMaterialProperty<int>;
using TextureProperty = TypedMaterialProperty<Engine::Ref<Engine::Texture>>;

} // namespace Game::Scripts
