#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "navigation/ContentParams.h"
#include "platform/ui/Image.h"

namespace Tovane::Navigation {

/// How a panel comes in and goes out.
enum class PanelTransitionType : std::uint8_t { None = 0, Slide = 9, Crossfade = 10 };

/// The parameters of one panel opening.
class PanelParams : public ContentParams {
public:
    PanelParams(std::string contentType, PanelTransitionType transitionType)
        : ContentParams(std::move(contentType)), TransitionType(transitionType) {}

    PanelTransitionType TransitionType = PanelTransitionType::None;
    /// The crossfade cover; the manager sets it at opening.
    Engine::Ref<Engine::Image> TransitionImage;
};

} // namespace Tovane::Navigation
