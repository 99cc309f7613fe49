#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"
#include "runtime/logging/TovLog.h"

namespace Tovane::GameMaster {

/// Measures the frame rate: samples 1 / (the frame's unscaled duration) at a steady real-time rate
/// and averages them without outliers. Main thread only.
class TovGmFpsSampler {
public:
    Logging::TovLog Log{"TovGmFpsSampler", Logging::DebugLevels::Debug};

    /// Clears the samples, then takes one every 1 / sampleRate real seconds until sampleCount are held
    /// and calls onComplete with the mean of those within one standard deviation. Samplings started
    /// while one runs share its list.
    void TakeSample(int sampleCount, int sampleRate, std::function<void(float average)> onComplete);

private:
    Engine::Routine Sample(int sampleCount, int sampleRate, std::function<void(float)> onComplete);

    std::shared_ptr<std::vector<float>> _snapshots = std::make_shared<std::vector<float>>();
};

} // namespace Tovane::GameMaster
