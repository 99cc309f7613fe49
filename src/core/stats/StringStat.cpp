/*
 * Stores the text before calling MarkChanged, so Changed handlers read the new content.
 */
#include "core/stats/StringStat.h"

namespace Tovane::Plugins::TovStats::Models {

bool StringStat::SetText(const std::string& text) {
    if (text == Current) return false;
    Current = text;
    return MarkChanged();
}

} // namespace Tovane::Plugins::TovStats::Models
