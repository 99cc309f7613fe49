/*
 * Supplies the backend address, platform and build codes, and a numeric client version, using
 * AppSettings, compile-time macros and the engine's version text.
 */
#include "core/data/TovGameConfig.h"

#include "core/data/AppSettings.h"
#include "platform/core/Application.h"
#include "platform/json/Json.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Tovane::Data {

std::string TovGameConfig::TovReportingServerUrl() {
    return AppSettings::Get().backendUrl;
}

int TovGameConfig::PlatformId() {
#if defined(__ANDROID__)
    return 2;
#elif defined(__APPLE__) && TARGET_OS_IOS
    return 1;
#else
    // Apple targets other than iOS also end up here.
    return 0;
#endif
}

std::uint8_t TovGameConfig::Environment() {
#ifndef NDEBUG
    return 1;
#else
    return 3;
#endif
}

float TovGameConfig::ClientVersion() {
    return ParseVersion(Engine::Application::version);
}

float TovGameConfig::ParseVersion(std::string_view text) {
    float version = 0;
    if (Engine::TryParseFloat(text, version)) return version;
    // For "1.2.3" the whole text does not parse, the dots are at 1 and 3, and the first three
    // characters give 1.2. With fewer than two dots there is no shorter text to try, so "abc"
    // gives 0.
    std::size_t firstDot = text.find('.');
    std::size_t secondDot = firstDot == std::string_view::npos ? firstDot : text.find('.', firstDot + 1);
    if (secondDot != std::string_view::npos && Engine::TryParseFloat(text.substr(0, secondDot), version))
        return version;
    return 0;
}

} // namespace Tovane::Data
