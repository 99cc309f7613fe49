/*
 * Registers the blur component so that files can add it by name.
 */
#include "platform/render/BlurEffect.h"

#include "platform/reflection/Reflect.h"

TOV_COMPONENT(Engine::BlurEffect);
