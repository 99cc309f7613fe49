#pragma once
#include "core/stats/TovPlayerStat.h"
#include "core/stats/TovTempStat.h"
#include "platform/math/Color.h"
#include "platform/reflection/EventList.h"

namespace Tovane::Animation {

/// Where a text step reads or writes a number: its own value field, the persistent integer stat or
/// the run-only integer stat.
enum class NumberType {
    Custom = 0,
    PlayerStat = 1,
    TempStat = 2,
};

/// One text step: count a number shown in the text, change the text's colour, or both, over
/// TransitionDuration seconds of scaled time.
struct TextAnimation {
    float TransitionDuration = 1;
    bool ChangeColor = false;
    Engine::Color Color = Engine::Color::white;
    bool ChangeNumber = false;
    /// Show the count in the short number form (1.5k) instead of plain digits.
    bool UseFormatter = false;

    float FromValue = 0;
    TovStats::Stats::TovIntegerStat From_PS;
    TovStats::TempStats::TovTempStat<int> From_TS;
    NumberType FromType = NumberType::Custom;
    float ToValue = 0;
    TovStats::Stats::TovIntegerStat To_PS;
    TovStats::TempStats::TovTempStat<int> To_TS;
    NumberType ToType = NumberType::Custom;
    /// The count, cut to an integer, is written to the target ResultType picks.
    int WriteResult_Number = 0;
    TovStats::Stats::TovIntegerStat WriteResult_Number_PS;
    TovStats::TempStats::TovTempStat<int> WriteResult_Number_TS;
    NumberType ResultType = NumberType::Custom;

    Engine::EventList<> OnTransitionBegin;
    Engine::EventList<> OnTransitionEnd;

    template <class V> void Fields(V& v) {
        v("TransitionDuration", TransitionDuration);
        v("ChangeColor", ChangeColor);
        v("Color", Color);
        v("ChangeNumber", ChangeNumber);
        v("UseFormatter", UseFormatter);
        v("FromValue", FromValue);
        v("From_PS", From_PS);
        v("From_TS", From_TS);
        v("FromType", FromType);
        v("ToValue", ToValue);
        v("To_PS", To_PS);
        v("To_TS", To_TS);
        v("ToType", ToType);
        v("WriteResult_Number", WriteResult_Number);
        v("WriteResult_Number_PS", WriteResult_Number_PS);
        v("WriteResult_Number_TS", WriteResult_Number_TS);
        v("ResultType", ResultType);
        v("OnTransitionBegin", OnTransitionBegin);
        v("OnTransitionEnd", OnTransitionEnd);
    }
};

} // namespace Tovane::Animation
