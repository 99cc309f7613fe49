/*
 * Keeps a random id in a file and hands it out through a callback. Request waits for the loop's
 * next PreUpdate and then calls StoredId, which reads the file or creates it.
 */
#include "platform/sdk/AdvertisingId.h"

#include <fstream>
#include <memory>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Loop.h"
#include "platform/system/Guid.h"
#include "platform/system/TextFile.h"

namespace Engine {

std::string AdvertisingId::StoredId() {
    const std::string path = Application::persistentDataPath() + "/advertising-id";
    std::string id = ReadTrimmedFile(path);
    Guid parsed;
    // A missing or malformed file fails to parse and is replaced. Returning the parsed form gives
    // one spelling whatever the file holds.
    if (Guid::TryParse(id, parsed)) return parsed.ToString();
    id = Guid::NewGuid().ToString();
    std::ofstream out(path, std::ios::trunc);
    out << id << '\n';
    // The new id is still returned if writing fails, but the next call will then make a different
    // one.
    if (!out) Debug::LogError("The advertising id could not be stored in " + path);
    return id;
}

void AdvertisingId::Request(Callback callback) {
    if (!Loop::Exists() || !callback) return;
    Loop& loop = Loop::Instance();
    // Shared because the handler needs its own handle, which exists only once Add has returned.
    auto handle = std::make_shared<Event<>::Handle>();
    *handle = loop.PreUpdate.Add([handle, callback = std::move(callback)] {
        Loop::Instance().PreUpdate.Remove(*handle);
        // Read at delivery, so a change made after Request still counts.
        bool tracking = trackingEnabled;
        callback(tracking ? StoredId() : std::string(), tracking);
    });
}

} // namespace Engine
