#pragma once
#include <string>

namespace Engine {

/// When the prompt may appear. Seconds are real time.
struct RatingPromptConditions {
    int minSessionCount = 0;
    int minCustomEvents = 0;
    double delayAfterInstall = 0;
    double delayAfterLaunch = 0;
    double postponeCooldown = 0;
    bool requireInternetConnection = true;
};

/// The prompt's texts; an empty reject button means none.
struct RatingPromptTexts {
    std::string title;
    std::string message;
    std::string rateButton;
    std::string postponeButton;
    std::string rejectButton;
};

struct RatingPromptSettings {
    /// Opened by the rate button.
    std::string ratingUrl;
    RatingPromptConditions conditions;
    RatingPromptTexts texts;
    bool useIosNativeReviewDialog = false;
};

/// A native rating prompt package. Main thread only.
class RatingPrompt {
public:
    virtual ~RatingPrompt() = default;
    virtual void SetDebugMode(bool on) = 0;
    virtual void Initialize(const RatingPromptSettings& settings) = 0;
    /// Shows the prompt when its conditions allow; false when they do not.
    virtual bool Show() = 0;
};

} // namespace Engine
