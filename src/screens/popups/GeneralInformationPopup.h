#pragma once
#include <vector>

#include "navigation/PopupView.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/elements/CustomizableButtonElement.h"

namespace Game::Scripts {

/// The generic information popup ("GeneralInfoPopup"): shows what GeneralInformationPopupParams
/// give, and on close returns its elements to their authored state.
class GeneralInformationPopup : public Tovane::Navigation::PopupView {
public:
    using PopupView::Open;
    /// Other parameters open it as a plain popup.
    void Open(const Tovane::Navigation::PopupParams& params) override;
    void Close() override;

    template <class V> void Fields(V& v) {
        PopupView::Fields(v);
        v("_title", _title);
        v("_icon", _icon);
        v("_wrapperRectTransform", _wrapperRectTransform);
        v("_layoutRectTransform", _layoutRectTransform);
        v("_buttons", _buttons);
    }

private:
    static void RebuildAfterFixedStep(Engine::Ref<Engine::RectTransform> layout);

    Engine::Ref<Engine::Text> _title;
    Engine::Ref<Engine::Image> _icon;
    Engine::Ref<Engine::RectTransform> _wrapperRectTransform;
    Engine::Ref<Engine::RectTransform> _layoutRectTransform;
    std::vector<Engine::Ref<CustomizableButtonElement>> _buttons;
};

} // namespace Game::Scripts
