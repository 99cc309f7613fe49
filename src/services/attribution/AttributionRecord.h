#pragma once
#include <string>

#include "platform/json/Json.h"

namespace Tovane::Services {

/// The attribution the SDK delivers, field by field. Read from its JSON map: a missing field is
/// empty; a field that is not text is logged as an error and left empty, so nothing wrong is stored.
struct AttributionRecord {
    std::string trackerName;
    std::string adgroup;
    std::string adid;
    std::string campaign;
    std::string clickLabel;
    std::string creative;
    std::string network;
    std::string trackerToken;

    static AttributionRecord FromJson(const Engine::Json& answer);
};

} // namespace Tovane::Services
