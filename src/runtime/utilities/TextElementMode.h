#pragma once

namespace TovGenerics::Utilities {

/// Which of a view's three text elements it writes and reads.
enum class TextElementMode {
    EngineUiText = 0,     ///< the engine's own user-interface text
    PackageUiText = 1,    ///< the text package's user-interface text
    PackageSceneText = 2, ///< the text package's text placed in the scene
};

} // namespace TovGenerics::Utilities
