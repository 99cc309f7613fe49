#pragma once
#include <string_view>

namespace FuzzSupport {

/// Aborts naming what unless the engine's hidden scenes hold only what loaded assets own: nothing in
/// staging, and one template per loaded prefab asset. A file load, accepted or rejected, once its
/// result is destroyed, must leave them so.
void RequireNothingLeftBehind(std::string_view what);

} // namespace FuzzSupport
