/*
 * Decides whether an ordering result meets the configured relation. CheckCondition passes in
 * CompareTo's result, of which only the sign matters: 3 against 5 gives -1, which satisfies Lower
 * and LowerOrEqual and fails the other three.
 */
#include "runtime/trees/ComparerCondition.h"

#include "platform/reflection/Reflect.h"

TOV_ENUM(TovGenerics::NumberCompareConditionType, {"Equals", TovGenerics::NumberCompareConditionType::Equals},
         {"Lower", TovGenerics::NumberCompareConditionType::Lower},
         {"LowerOrEqual", TovGenerics::NumberCompareConditionType::LowerOrEqual},
         {"Greater", TovGenerics::NumberCompareConditionType::Greater},
         {"GreaterOrEqual", TovGenerics::NumberCompareConditionType::GreaterOrEqual});

namespace TovGenerics {

bool ComparerCondition::Accepts(int comparison) const {
    switch (CompareCondition) {
    case NumberCompareConditionType::Equals:
        return comparison == 0;
    case NumberCompareConditionType::Lower:
        return comparison < 0;
    case NumberCompareConditionType::LowerOrEqual:
        return comparison <= 0;
    case NumberCompareConditionType::Greater:
        return comparison > 0;
    case NumberCompareConditionType::GreaterOrEqual:
        return comparison >= 0;
    }
    // Reached when the stored number matches no enumerator, such as 7; the condition then rejects
    // every pair.
    return false;
}

} // namespace TovGenerics
