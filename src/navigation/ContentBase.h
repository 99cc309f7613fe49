#pragma once
#include <functional>
#include <string>

#include "navigation/ContentParams.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace Tovane::Navigation {

/// The base of every screen view. Its manager activates it through Open; a concrete view calls
/// OnOpened once it is fully shown and OnClosed after its Close, which is how the manager learns
/// that the content has opened and closed.
class ContentBase : public Engine::Behaviour {
public:
    /// Copied from the parameters at each opening.
    std::string ContentType;
    /// Set in the scene; the framework plays neither.
    Engine::Ref<Engine::AudioClip> OpeningAudioClip;
    Engine::Ref<Engine::AudioClip> ClosingAudioClip;
    std::function<void(bool)> CloseCallback;
    std::function<void()> OpenCallback;

    Engine::Event<> Opened;
    /// (isSuccess)
    Engine::Event<bool> Closed;
    Engine::Event<> Opening;

    /// Initialize, activate the view's object, raise Opening.
    virtual void Open(const ContentParams& params);
    /// Deactivates the view's object; raises nothing.
    virtual void Close();
    /// Raises Opened, then the open callback.
    virtual void OnOpened();
    /// Raises Closed(IsSuccess), then the close callback.
    virtual void OnClosed();

    /// Copies the callbacks and the content type from the parameters.
    void Initialize(const ContentParams& params);
    void OnOpening();

    template <class V> void Fields(V& v) {
        v("ContentType", ContentType);
        v("OpeningAudioClip", OpeningAudioClip);
        v("ClosingAudioClip", ClosingAudioClip);
    }

protected:
    /// The result reported when the view closes.
    bool IsSuccess = false;
};

} // namespace Tovane::Navigation
