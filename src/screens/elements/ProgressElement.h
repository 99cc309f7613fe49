#pragma once
#include "core/stats/TovPlayerStat.h"
#include "core/stats/TovTempStat.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

namespace Game::Scripts {

/// Which registry a bar's stat lives in.
enum class PlayerStatType {
    PlayerStat = 0,
    TempStat = 1,
};

/// A bar whose fill width follows a float stat (0 to 1) every frame, from _fillImageMinWidth to
/// _fillImageMaxWidth canvas units.
class ProgressElement : public Engine::Behaviour {
public:
    void Update() override;

    template <class V> void Fields(V& v) {
        v("_fillImage", _fillImage);
        v("_fillImageMinWidth", _fillImageMinWidth);
        v("_fillImageMaxWidth", _fillImageMaxWidth);
        v("_statType", _statType);
        v("CurrentValue_PS", CurrentValue_PS);
        v("CurrentValue_TS", CurrentValue_TS);
    }

    Tovane::TovStats::Stats::TovFloatStat CurrentValue_PS;
    Tovane::TovStats::TempStats::TovTempStat<float> CurrentValue_TS;

private:
    Engine::Ref<Engine::Image> _fillImage;
    float _fillImageMinWidth = 0;
    float _fillImageMaxWidth = 100;
    PlayerStatType _statType = PlayerStatType::PlayerStat;
    float _displayValue = 0;
};

} // namespace Game::Scripts
