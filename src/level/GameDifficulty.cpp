/*
 * Picks a level's difficulty cap from ordered ranges and derives expected difficulty and base hit
 * points from curves. The modifier and the evaluator spans are divisors, so none may be zero.
 */
#include "level/GameDifficulty.h"

#include <cmath>

TOV_DATA_ASSET(Game::Scripts::GameDifficulty);

namespace Game::Scripts {

int GameDifficulty::GetMaxDifficulty(int level) const {
    for (const DifficultyRange& range : DifficultyRanges.Ranges)
        if (range.Condition.Compare(level)) return range.Difficulty;
    Log.Error("Error determining difficulty level, return 1...");
    return 1;
}

// Scales the curve so that its rise from 0 to 1 spans LevelDifficultyRange: with range 10,
// modifier 1 and a curve from 0 to 2, sample 1 gives 2 × 10 / 2 = 10.
float GameDifficulty::EvaluateDifficulty(float t, float modifier) const {
    float sample = SampleToRange(HighestEvaluator, LowestEvaluator, t);
    return EvaluateCurve(BaseDifficultyCurve, sample, modifier) *
           (static_cast<float>(LevelDifficultyRange) / CurveRange(BaseDifficultyCurve));
}

float GameDifficulty::EvaluateBaseHitPoints(float t, float modifier) const {
    float u = SampleToRange(static_cast<float>(HealthHighestEvaluator.Value), LowestEvaluator, t);
    // With evaluators 60 and 0, t = 150 gives u = 2.5: two end values plus the curve at 0.5.
    float whole = std::trunc(u);
    float frac = std::fmod(u, 1.0f);
    return whole * EvaluateCurve(BaseLevelIslandHitPointsCurve, 1.0f, modifier) +
           EvaluateCurve(BaseLevelIslandHitPointsCurve, frac, modifier);
}

float GameDifficulty::EvaluateCurve(const Engine::AnimationCurve& curve, float t, float modifier) {
    return curve.Evaluate(t) / modifier;
}

float GameDifficulty::CurveRange(const Engine::AnimationCurve& curve) {
    return curve.Evaluate(1.0f) - curve.Evaluate(0.0f);
}

float GameDifficulty::SampleToRange(float high, float low, float t) {
    return t / (high - low);
}

} // namespace Game::Scripts
