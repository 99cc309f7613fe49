#include "backend/TovGmFpsSampler.h"

#include <algorithm>

#include "backend/StandardDeviationEnumerableExtensions.h"
#include "platform/core/Time.h"
#include "runtime/coroutines/CoroutineWorker.h"

namespace Tovane::GameMaster {

void TovGmFpsSampler::TakeSample(int sampleCount, int sampleRate, std::function<void(float)> onComplete) {
    _snapshots->clear();
    _snapshots->reserve(static_cast<std::size_t>(std::max(sampleCount, 0)));
    // A plain routine on the worker: a quick tune and a snapshot may sample at once.
    Coroutines::CoroutineWorker::Instance()->StartCoroutine(
        Sample(sampleCount, sampleRate, std::move(onComplete)));
}

Engine::Routine TovGmFpsSampler::Sample(int sampleCount, int sampleRate,
                                        std::function<void(float)> onComplete) {
    auto snapshots = _snapshots;
    while (static_cast<int>(snapshots->size()) < sampleCount) {
        co_yield Engine::WaitForSecondsRealtime{1.0f / static_cast<float>(sampleRate)};
        if (Engine::Time::unscaledDeltaTime > 0) snapshots->push_back(1.0f / Engine::Time::unscaledDeltaTime);
    }
    // Not a member: the sampling reaches nothing of the sampler once started (it may be gone by
    // now). One list for all samplings, reused; they end one at a time on the main thread.
    static std::vector<float> kept;
    SkipOutliers(
        *snapshots, 1, [](float fps) { return fps; }, kept);
    double sum = 0;
    for (float fps : kept)
        sum += fps;
    onComplete(kept.empty() ? 0 : static_cast<float>(sum / static_cast<double>(kept.size())));
}

} // namespace Tovane::GameMaster
