#pragma once
#include "platform/math/Color.h"

namespace Engine {

/// Something with a colour that tweens can drive (a UI image, a material colour). When the
/// implementer is an engine Object, a tween on it stops once it is destroyed and is found by
/// target under it; otherwise bind the owning object with Tween::SetTarget.
class IColorTarget {
public:
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color value) = 0;

protected:
    virtual ~IColorTarget() = default;
};

/// Something with a volume (0..1) that tweens can drive (an audio source). Object rules as for
/// IColorTarget.
class IVolumeTarget {
public:
    virtual float GetVolume() const = 0;
    virtual void SetVolume(float value) = 0;

protected:
    virtual ~IVolumeTarget() = default;
};

} // namespace Engine
