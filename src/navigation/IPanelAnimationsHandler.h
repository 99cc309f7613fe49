#pragma once
#include "platform/core/Event.h"

namespace Tovane::Navigation {

/// A panel with entry animations of its own; popups wait until they have finished.
class IPanelAnimationsHandler {
public:
    /// Raised when the last entry animation has finished.
    Engine::Event<> AllAnimationsFinished;
    virtual bool IsAnimationsFinished() const = 0;

protected:
    ~IPanelAnimationsHandler() = default;
};

} // namespace Tovane::Navigation
