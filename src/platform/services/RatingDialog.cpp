/*
 * Builds a rating dialog on its own canvas and tracks it through _dialog, which decides whether it
 * counts as showing. Initialize must come first; Show then checks the conditions and wires the two
 * buttons to Rate and Postpone. Both close the dialog, but only Postpone starts the cooldown that
 * a later Show has to respect.
 */
#include "platform/services/RatingDialog.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Loop.h"
#include "platform/core/Time.h"
#include "platform/net/Reachability.h"
#include "platform/services/StandInUi.h"
#include "platform/services/StoreOpener.h"
#include "platform/ui/Image.h"

namespace Engine {
namespace {

constexpr int DialogSortingOrder = 29000;
constexpr Color Accent{0.13f, 0.59f, 0.95f, 1};

} // namespace

RatingDialog::~RatingDialog() {
    // The dialog is destroyed only while the main loop still exists.
    if (Loop::Exists()) Close();
}

void RatingDialog::Initialize(const RatingPromptSettings& settings) {
    _settings = settings;
    _initialized = true;
}

bool RatingDialog::ConditionsAllow() const {
    const RatingPromptConditions& conditions = _settings.conditions;
    if (conditions.requireInternetConnection && Reachability::Current() == NetworkReachability::NotReachable)
        return false;
    if (Time::realtimeSinceStartup < conditions.delayAfterLaunch) return false;
    // A negative time means never postponed. With a cooldown of 60, a postpone at second 100
    // blocks the prompt until second 160.
    return _postponedAt < 0 || Time::realtimeSinceStartup - _postponedAt >= conditions.postponeCooldown;
}

bool RatingDialog::Show() {
    if (!_initialized) {
        Debug::LogError("Rating prompt shown before it was initialized");
        return false;
    }
    // An open dialog also gives false, so a repeated call does not stack a second canvas.
    if (IsShowing() || !ConditionsAllow()) return false;
    GameObject* canvas = StandInUi::Canvas("RatingDialog", DialogSortingOrder);
    StandInUi::Backdrop(canvas, {0, 0, 0, 0.6f});
    GameObject* panel =
        StandInUi::Panel(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 860}, {1, 1, 1, 1})->gameObject();
    StandInUi::Label(StandInUi::Element(panel, "Title", {0.5f, 1}, {0, -110}, {820, 120}),
                     _settings.texts.title, 64, {0.1f, 0.1f, 0.15f, 1});
    StandInUi::Label(StandInUi::Element(panel, "Message", {0.5f, 1}, {0, -290}, {780, 200}),
                     _settings.texts.message, 44, {0.3f, 0.3f, 0.35f, 1});
    StandInUi::Label(StandInUi::Element(panel, "Stars", {0.5f, 0.5f}, {0, -70}, {700, 80}), "* * * * *", 70,
                     {1.0f, 0.75f, 0.05f, 1});
    StandInUi::Button(panel, "RateButton", _settings.texts.rateButton, {0.5f, 0}, {0, 230}, {600, 130},
                      Accent, [this] { Rate(); });
    StandInUi::Button(panel, "PostponeButton", _settings.texts.postponeButton, {0.5f, 0}, {0, 90}, {600, 100},
                      {0.6f, 0.6f, 0.65f, 1}, [this] { Postpone(); });
    // From here on IsShowing is true, which Rate and Postpone need in order to act.
    _dialog = canvas;
    return true;
}

void RatingDialog::Rate() {
    // Ignores calls without an open dialog, so the store is opened at most once for each time the
    // dialog is shown.
    if (!IsShowing()) return;
    Close();
    StoreOpener::Open(_settings.ratingUrl);
}

void RatingDialog::Postpone() {
    if (!IsShowing()) return;
    Close();
    // Counted from the moment of postponing, not from when the dialog appeared. The time is kept
    // in this object alone, so a new one starts without a cooldown.
    _postponedAt = Time::realtimeSinceStartup;
}

void RatingDialog::Close() {
    Object::Destroy(_dialog.get());
    _dialog = nullptr;
}

} // namespace Engine
