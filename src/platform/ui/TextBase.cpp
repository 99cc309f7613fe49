#include "platform/ui/TextBase.h"

#include "platform/reflection/Reflect.h"
#include "platform/ui/StyledText.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"

// Registered here, beside the base's out-of-line destructor, so that any use of a text kind links
// the registrations of all three.
TOV_COMPONENT(Engine::Text);
TOV_COMPONENT(Engine::StyledText);
TOV_COMPONENT(Engine::WorldText);

namespace Engine {

TextBase::~TextBase() = default;

} // namespace Engine
