#pragma once
#include "platform/core/GameObject.h"
#include "platform/services/RatingPrompt.h"

namespace Engine {

/// The desktop rating prompt: a dialog over the game's UI with the title, the message, a rate
/// button (opens the rating address through the store opener) and a postpone button. Conditions
/// honoured: a connection when required, the delay after launch and the postpone cooldown (real
/// time); the session and event counts are not kept on the desktop.
class RatingDialog final : public RatingPrompt {
public:
    ~RatingDialog() override;

    void SetDebugMode(bool on) override { _debugMode = on; }
    void Initialize(const RatingPromptSettings& settings) override;
    bool Show() override;

    bool IsShowing() const { return static_cast<bool>(_dialog); }
    /// The two buttons, as a click does them.
    void Rate();
    void Postpone();
    bool debugMode() const { return _debugMode; }
    const RatingPromptSettings& settings() const { return _settings; }

private:
    bool ConditionsAllow() const;
    void Close();

    RatingPromptSettings _settings;
    bool _initialized = false;
    bool _debugMode = false;
    double _postponedAt = -1;
    Ref<GameObject> _dialog;
};

} // namespace Engine
