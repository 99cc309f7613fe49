#pragma once
#include <memory>

#include "navigation/ContentBase.h"
#include "navigation/PopupParams.h"
#include "platform/ui/Button.h"

namespace Tovane::Navigation {

/// A dialog above the panels. It scales in and out in scaled game time; its close button is
/// clickable only between the end of the opening animation and the start of the closing.
class PopupView : public ContentBase {
public:
    using ContentBase::Open;

    /// May be absent.
    Engine::Ref<Engine::Button> CloseButton;

    /// Opens and animates the popup; OnOpened follows the animation. False when it did not open.
    virtual bool OpenPopup(std::shared_ptr<PopupParams> params);
    /// Base: ContentBase::Open.
    virtual void Open(const PopupParams& params);
    /// Closes with the closing animation.
    virtual void ClosePopup();
    /// Closes without animation.
    virtual void ClosePopupNow();
    /// Closes the popup through its manager while the close button is shown.
    virtual void CloseButtonClicked();
    /// Hides the close button, animates out, then deactivates and reports closed.
    void Close() override;

    void CleanCloseCallback() { CloseCallback = nullptr; }
    /// Shows the close button and listens to it, or hides it and stops listening.
    void SetCloseButtonVisibility(bool willBeOpened);

    template <class V> void Fields(V& v) {
        ContentBase::Fields(v);
        v("CloseButton", CloseButton);
    }

protected:
    PopupView() = default;

private:
    void FinishOpening();
};

} // namespace Tovane::Navigation
