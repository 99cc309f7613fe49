#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Color.h"

namespace Engine {

class Texture;

enum class PropertyKind { Color, Float, Int, Texture };

/// Named shader values by property id (Shader::PropertyToID): what a material holds, what a
/// renderer's override block holds, and the global values.
class PropertySheet {
public:
    void SetColor(int id, Color value);
    void SetFloat(int id, float value);
    void SetInt(int id, int value);
    void SetTexture(int id, Texture* value);

    /// False, leaving out untouched, when the sheet has no property of this id and kind.
    bool TryGetColor(int id, Color& out) const;
    bool TryGetFloat(int id, float& out) const;
    bool TryGetInt(int id, int& out) const;
    /// A texture property whose texture was destroyed reads as present and null.
    bool TryGetTexture(int id, Texture*& out) const;
    bool Has(int id) const;

    bool empty() const { return _values.empty(); }
    void Clear() { _values.clear(); }

private:
    struct Value {
        int id;
        PropertyKind kind;
        Color color;
        float number;
        int integer;
        Ref<Texture> texture;
    };
    Value& Slot(int id, PropertyKind kind);
    const Value* Find(int id, PropertyKind kind) const;

    std::vector<Value> _values;
};

} // namespace Engine
