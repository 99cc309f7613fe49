/*
 * Turns a fog gradient file into a texture. The registration ties the extension to the loader and
 * to the function that destroys the asset. Loading gathers any failure in one ReadContext, from
 * parsing through field reading to the height check, and builds the texture only if none was
 * recorded.
 */
#include "screens/themes/FogGradient.h"

#include <filesystem>

#include "platform/assets/AssetFile.h"
#include "platform/assets/AssetKinds.h"
#include "platform/core/Debug.h"
#include "platform/math/Color.h"
#include "platform/reflection/FieldPlace.h"
#include "platform/reflection/FieldReader.h"
#include "platform/reflection/ReadContext.h"
#include "platform/render/Texture.h"

namespace Game::Scripts {
namespace {

struct GradientFile {
    Engine::Color bottom = Engine::Color::white;
    Engine::Color top = Engine::Color::white;
    int height = 64;

    template <class V> void Fields(V& v) {
        v("bottom", bottom);
        v("top", top);
        v("height", height);
    }
};

// A namespace-scope constant, so constructing it registers the kind during static initialization,
// without an explicit call.
const Engine::AssetKindRegistration registration{
    Engine::AssetKind{kFogGradientExtension, &LoadFogGradient,
                      [](Engine::Object* asset) { Engine::Object::DestroyImmediate(asset); }}};

} // namespace

Engine::Object* LoadFogGradient(const std::string& file) {
    Engine::Reflection::ReadContext context(file);
    Engine::Json document;
    GradientFile gradient;
    if (Engine::Assets::ReadJsonFile(document, context)) {
        if (!document.is_object())
            context.Fail("", "expected an object");
        else
            Engine::Reflection::ReadFields(document, gradient, Engine::Reflection::FieldPlace(""), context);
    }
    // Checked only when nothing failed earlier, so the first error is the one reported. A height
    // of 1 is refused, 2 and 4096 pass.
    if (!context.failed() && (gradient.height < 2 || gradient.height > 4096))
        context.Fail("height", "expected 2 to 4096 pixels");
    if (context.failed()) {
        Engine::Debug::LogError("Fog gradient " + context.error() + ".");
        return nullptr;
    }
    Engine::Texture2D* texture =
        Engine::Texture2D::VerticalGradient(gradient.bottom, gradient.top, gradient.height);
    // Named after the file without folder or extension: "fog/dusk.gradient" gives "dusk".
    texture->SetName(std::filesystem::path(file).stem().string());
    return texture;
}

} // namespace Game::Scripts
