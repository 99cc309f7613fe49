#pragma once
#include <vector>

#include "backend/RemoteVariable.h"
#include "platform/assets/DataAsset.h"
#include "platform/curves/AnimationCurve.h"
#include "runtime/logging/TovLog.h"
#include "runtime/trees/Comparer.h"

namespace Game::Scripts {

/// The island difficulty a player level may use, when Condition accepts the level.
struct DifficultyRange {
    int Difficulty = 1;
    TovGenerics::IntComparer Condition;

    template <class V> void Fields(V& v) {
        v("Difficulty", Difficulty);
        v("Condition", Condition);
    }
};

struct DifficultyRangeParams {
    /// Tried in order; the first that accepts a level wins.
    std::vector<DifficultyRange> Ranges;

    template <class V> void Fields(V& v) { v("Ranges", Ranges); }
};

/// Per level build: the expected difficulty and the islands' hit-point factor.
struct LevelDifficultyParams {
    float DamageExpectancy = 0;
    float HitPointsFactor = 0;
};

/// The difficulty model: the difficulty cap of a player level, the base island hit points (a curve
/// repeating every HealthHighestEvaluator levels, each cycle adding its end value) and the expected
/// difficulty. Single precision throughout.
class GameDifficulty : public Engine::DataAsset {
public:
    DifficultyRangeParams DifficultyRanges;
    Engine::AnimationCurve BaseDifficultyCurve;
    /// Replaced at start-up by the remote hit-point curve when that parses.
    Engine::AnimationCurve BaseLevelIslandHitPointsCurve;
    float LowestEvaluator = 0;
    float HighestEvaluator = 100;
    /// Levels in one hit-point cycle.
    Tovane::GameMaster::RemoteInt HealthHighestEvaluator{"healthHighestEvaluator", 60};
    int LevelDifficultyRange = 10;

    /// The Difficulty of the first range accepting level; 1 (logged) when none does.
    int GetMaxDifficulty(int level) const;
    float EvaluateDifficulty(float t, float modifier) const;
    float EvaluateBaseHitPoints(float t, float modifier) const;

    /// curve(t) / modifier.
    static float EvaluateCurve(const Engine::AnimationCurve& curve, float t, float modifier);
    /// curve(1) - curve(0).
    static float CurveRange(const Engine::AnimationCurve& curve);
    /// t / (high - low).
    static float SampleToRange(float high, float low, float t);

    template <class V> void Fields(V& v) {
        v("DifficultyRanges", DifficultyRanges);
        v("BaseDifficultyCurve", BaseDifficultyCurve);
        v("BaseLevelIslandHitPointsCurve", BaseLevelIslandHitPointsCurve);
        v("LowestEvaluator", LowestEvaluator);
        v("HighestEvaluator", HighestEvaluator);
        v("LevelDifficultyRange", LevelDifficultyRange);
    }

    Tovane::Logging::TovLog Log{"GameDifficulty", Tovane::Logging::DebugLevels::Debug};
};

} // namespace Game::Scripts
