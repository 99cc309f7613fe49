/*
 * Fills a popup from its parameters before the base class opens it, then schedules two layout
 * rebuilds. Open hides unused parts and adds button listeners, and Close undoes both so that the
 * popup can be opened again with other content.
 */
#include "screens/popups/GeneralInformationPopup.h"

#include "platform/reflection/Reflect.h"
#include "platform/ui/LayoutGroup.h"
#include "runtime/coroutines/CoroutineController.h"
#include "screens/popups/GeneralInformationPopupParams.h"

TOV_COMPONENT(Game::Scripts::GeneralInformationPopup);

namespace Game::Scripts {

void GeneralInformationPopup::Open(const Tovane::Navigation::PopupParams& params) {
    // Parameters of another type open the popup with its content untouched.
    const auto* info = dynamic_cast<const GeneralInformationPopupParams*>(&params);
    if (!info) {
        PopupView::Open(params);
        return;
    }
    if (!info->IsClosable && CloseButton) {
        CloseButton->gameObject()->SetActive(false);
        CloseButton = nullptr;
    }
    if (_icon) {
        _icon->sprite = info->Icon;
        _icon->gameObject()->SetActive(static_cast<bool>(info->Icon));
    }
    if (_title) _title->SetText(info->Title);
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        CustomizableButtonElement* element = _buttons[i].get();
        if (!element) continue;
        // With three slots and two buttons given, slot 2 is hidden. Buttons beyond the last slot
        // are not shown.
        if (i >= info->Buttons.size()) {
            element->gameObject()->SetActive(false);
            continue;
        }
        const CustomizableButtonParams& button = info->Buttons[i];
        element->SetText(button.Text);
        element->SetColor(button.Color);
        if (element->Button() && button.Action) element->Button()->onClick.AddListener(button.Action);
    }
    if (_title && info->Title.empty()) _title->gameObject()->SetActive(false);
    PopupView::Open(params);
    // The texts lay out in the next fixed step: the inner layout first, then the one around it.
    RebuildAfterFixedStep(_layoutRectTransform);
    RebuildAfterFixedStep(_wrapperRectTransform);
}

void GeneralInformationPopup::RebuildAfterFixedStep(Engine::Ref<Engine::RectTransform> layout) {
    // The reference is tested when the callback runs, since the layout may be gone by then.
    Tovane::Coroutines::CoroutineController::DoAfterFixedUpdate([layout] {
        if (layout) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*layout);
    });
}

void GeneralInformationPopup::Close() {
    for (const auto& element : _buttons) {
        if (!element) continue;
        element->gameObject()->SetActive(true);
        // Without this, the next opening would add its action to the old ones, and one click would
        // run them all.
        if (element->Button()) element->Button()->onClick.RemoveAllListeners();
    }
    // Open only ever hides the title, so it has to be shown again here.
    if (_title) _title->gameObject()->SetActive(true);
    PopupView::Close();
}

} // namespace Game::Scripts
