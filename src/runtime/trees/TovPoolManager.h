#pragma once
#include "runtime/utilities/Singleton.h"

namespace TovGenerics {

/// The process-wide anchor for plain-object pools; it holds nothing yet.
class TovPoolManager final : public Utilities::Singleton<TovPoolManager> {
    friend class Utilities::Singleton<TovPoolManager>;
    TovPoolManager() = default;
};

} // namespace TovGenerics
