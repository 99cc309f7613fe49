#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "FormFields.h"
#include "SqliteStatement.h"

namespace DevBackend {

/// A request as it is kept: the path, the player it names (when it names one) and its fields in order.
struct ReceivedRequest {
    std::string path;
    std::optional<std::int64_t> playerId;
    FormFields fields;
};

/// Where a player came from, as the client reported it; absent fields were not sent and keep their value.
struct PlayerAttribution {
    std::optional<std::string> adjustId, refSource, refCampaign, refAdGroup, refCreative;
};

/// The players and every request received, in one SQLite file that keeps them across restarts.
/// Tables: players (id, game_id, platform, device_id, registered_at, last_seen_at, adjust_id,
/// ref_source, ref_campaign, ref_ad_group, ref_creative) and requests (id, received_at, path,
/// player_id, fields: a JSON list of [name, value] pairs in the order sent). Times are UTC ISO 8601.
/// Thread-safe: callers share one connection, one operation at a time, each write in BEGIN IMMEDIATE.
class Database {
public:
    /// The schema this program writes, kept in PRAGMA user_version.
    static constexpr int SchemaVersion = 1;

    /// Opens the file, creating it and its schema when new. Throws DatabaseError naming the file when it
    /// cannot be opened, is not a database, or holds another schema version.
    explicit Database(std::string file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// The device's player id, registering the device on first sight; records the request with that id.
    std::int64_t RegisterDevice(int gameId, int platform, const std::string& deviceId,
                                ReceivedRequest request);
    /// Records the request.
    void Record(const ReceivedRequest& request);
    /// Stores the sent attribution on the request's player (when it exists) and records the request.
    void UpdateAttribution(const PlayerAttribution& attribution, const ReceivedRequest& request);

private:
    void Execute(const char* sql);
    void CreateOrCheckSchema();
    void Insert(const ReceivedRequest& request);

    std::string _file;
    sqlite3* _connection = nullptr;
    std::mutex _mutex;
};

} // namespace DevBackend
