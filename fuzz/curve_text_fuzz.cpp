// The curve text form delivered through remote settings.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/utilities/AnimationCurveSerialization.h"
#include "support/RoundTrip.h"

namespace Curves = TovGenerics::Utilities::AnimationCurveSerialization;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<Engine::AnimationCurve> curve = Curves::ToAnimationCurve(text);
    // A refused text is a valid outcome; only accepted curves are held to the round trip.
    if (!curve) return 0;
    // The two texts compared are both written by Serialize, so the input itself may be spelled
    // differently from them.
    FuzzSupport::CheckRoundTrip(
        "the curve text", *curve,
        [](const std::string& written) { return Curves::ToAnimationCurve(written); },
        [](const Engine::AnimationCurve& c) { return Curves::Serialize(c); });
    return 0;
}
