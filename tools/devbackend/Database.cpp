#include "Database.h"

#include <sqlite3.h>

#include "platform/json/Json.h"

namespace DevBackend {
namespace {

// RegisterDevice names the UNIQUE columns in its ON CONFLICT clause, so the two must stay the
// same. No foreign key ties player_id to players, so a request naming an unknown player is still
// stored. A file with the current version is accepted without a look at its tables, so a change
// here needs a new SchemaVersion.
constexpr const char* Schema = R"sql(
CREATE TABLE players (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    game_id INTEGER NOT NULL,
    platform INTEGER NOT NULL,
    device_id TEXT NOT NULL,
    registered_at TEXT NOT NULL,
    last_seen_at TEXT NOT NULL,
    adjust_id TEXT,
    ref_source TEXT,
    ref_campaign TEXT,
    ref_ad_group TEXT,
    ref_creative TEXT,
    UNIQUE (game_id, platform, device_id)
);
CREATE TABLE requests (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    received_at TEXT NOT NULL,
    path TEXT NOT NULL,
    player_id INTEGER,
    fields TEXT NOT NULL
);
CREATE INDEX requests_by_path ON requests (path, id);
)sql";

// An SQL expression pasted into statements, not a value. SQLite gives 'now' one value for a whole
// step, so a new player's registered_at and last_seen_at are equal.
constexpr const char* Now = "strftime('%Y-%m-%dT%H:%M:%fZ', 'now')";

// Fields a=1 and b=2 become [["a","1"],["b","2"]]. Starting from an explicit array makes a request
// without fields [] instead of null.
std::string FieldsJson(const FormFields& fields) {
    Engine::Json list = Engine::Json::array();
    for (const auto& [name, value] : fields)
        list.push_back(Engine::Json::array({name, value}));
    // JSON holds only UTF-8: other bytes are kept as U+FFFD rather than failing the request.
    return list.dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

// Rolls back unless committed, so a failed write leaves nothing behind.
class WriteTransaction {
public:
    WriteTransaction(sqlite3* connection, const std::string& file) : _connection(connection), _file(file) {
        // IMMEDIATE takes the write lock at the start rather than at the first write. If this
        // throws, the destructor does not run, so no transaction that never began is rolled back.
        Run("BEGIN IMMEDIATE");
    }
    ~WriteTransaction() {
        if (!_committed) sqlite3_exec(_connection, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void Commit() {
        Run("COMMIT");
        // Set only after COMMIT succeeded: when it throws, the destructor still rolls back.
        _committed = true;
    }

private:
    void Run(const char* sql) {
        if (sqlite3_exec(_connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DatabaseError(_file + ": " + sql + " failed: " + sqlite3_errmsg(_connection));
    }

    sqlite3* _connection;
    const std::string& _file;
    bool _committed = false;
};

} // namespace

Database::Database(std::string file) : _file(std::move(file)) {
    const int opened =
        sqlite3_open_v2(_file.c_str(), &_connection,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and has to be
        // closed. It is null only when SQLite could not allocate it; closing null does nothing.
        const std::string reason = _connection ? sqlite3_errmsg(_connection) : sqlite3_errstr(opened);
        sqlite3_close(_connection);
        throw DatabaseError(_file + ": cannot open the database: " + reason);
    }
    // The destructor does not run for a constructor that throws, so the connection is closed here
    // before the error goes on.
    try {
        // Waits up to 5000 ms for a lock held by another connection. It is set first so that it
        // covers the statements below too.
        sqlite3_busy_timeout(_connection, 5000);
        Execute("PRAGMA journal_mode = WAL");
        Execute("PRAGMA synchronous = NORMAL");
        CreateOrCheckSchema();
    } catch (...) {
        sqlite3_close(_connection);
        throw;
    }
}

Database::~Database() {
    sqlite3_close(_connection);
}

void Database::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(_connection, sql, nullptr, nullptr, &message) == SQLITE_OK) return;
    // Copied before the message, which SQLite allocated, is freed.
    const std::string reason = message ? message : sqlite3_errmsg(_connection);
    sqlite3_free(message);
    throw DatabaseError(_file + ": " + reason);
}

void Database::CreateOrCheckSchema() {
    // Reading the version and creating the tables share one transaction, so two processes starting
    // on the same new file cannot both create the schema.
    WriteTransaction transaction(_connection, _file);
    SqliteStatement version(_connection, "PRAGMA user_version", _file);
    version.Step();
    const std::int64_t found = version.ColumnLong(0);
    // Leaving without a commit rolls back, which loses nothing because only a read has happened.
    if (found == SchemaVersion) return;
    if (found != 0)
        throw DatabaseError(_file + ": schema version " + std::to_string(found) +
                            ", this program reads version " + std::to_string(SchemaVersion));
    // Version 0 is what a new file has, but also any database that never set one. Only a file with
    // no tables or indexes at all is taken as new.
    SqliteStatement tables(_connection, "SELECT count(*) FROM sqlite_master", _file);
    tables.Step();
    if (tables.ColumnLong(0) != 0)
        throw DatabaseError(_file + ": not a devbackend database (tables without a schema version)");
    Execute(Schema);
    Execute(("PRAGMA user_version = " + std::to_string(SchemaVersion)).c_str());
    transaction.Commit();
}

void Database::Insert(const ReceivedRequest& request) {
    SqliteStatement insert(
        _connection,
        std::string("INSERT INTO requests (received_at, path, player_id, fields) VALUES (") + Now +
            ", ?1, ?2, ?3)",
        _file);
    insert.Bind(1, std::string_view(request.path));
    // A parameter left unbound is NULL, so a request that names no player gets a null player_id.
    if (request.playerId) insert.Bind(2, *request.playerId);
    insert.Bind(3, std::string_view(FieldsJson(request.fields)));
    insert.Step();
}

std::int64_t Database::RegisterDevice(int gameId, int platform, const std::string& deviceId,
                                      ReceivedRequest request) {
    std::lock_guard lock(_mutex);
    WriteTransaction transaction(_connection, _file);
    // A known device keeps its id and registered_at and only gets a new last_seen_at. RETURNING
    // gives the row's id in both cases, so no second query is needed.
    SqliteStatement upsert(_connection,
                           std::string("INSERT INTO players (game_id, platform, device_id, registered_at, "
                                       "last_seen_at) VALUES (?1, ?2, ?3, ") +
                               Now + ", " + Now +
                               ") ON CONFLICT (game_id, platform, device_id) DO UPDATE SET last_seen_at = "
                               "excluded.last_seen_at RETURNING id",
                           _file);
    upsert.Bind(1, std::int64_t{gameId}).Bind(2, std::int64_t{platform}).Bind(3, std::string_view(deviceId));
    upsert.Step();
    const std::int64_t playerId = upsert.ColumnLong(0);
    // A RETURNING statement is complete only once stepped past its row.
    while (upsert.Step()) {
    }
    request.playerId = playerId;
    Insert(request);
    transaction.Commit();
    return playerId;
}

void Database::Record(const ReceivedRequest& request) {
    std::lock_guard lock(_mutex);
    WriteTransaction transaction(_connection, _file);
    Insert(request);
    transaction.Commit();
}

void Database::UpdateAttribution(const PlayerAttribution& attribution, const ReceivedRequest& request) {
    std::lock_guard lock(_mutex);
    WriteTransaction transaction(_connection, _file);
    // coalesce takes its first non-null argument, so a field that was not sent leaves the column's
    // earlier value in place.
    SqliteStatement update(
        _connection,
        "UPDATE players SET adjust_id = coalesce(?1, adjust_id), ref_source = coalesce(?2, "
        "ref_source), ref_campaign = coalesce(?3, ref_campaign), ref_ad_group = coalesce(?4, "
        "ref_ad_group), ref_creative = coalesce(?5, ref_creative) WHERE id = ?6",
        _file);
    // Ids start at 1, so the 0 used for a request without a player matches no row: the update
    // changes nothing and the request is still recorded.
    update.Bind(1, attribution.adjustId)
        .Bind(2, attribution.refSource)
        .Bind(3, attribution.refCampaign)
        .Bind(4, attribution.refAdGroup)
        .Bind(5, attribution.refCreative)
        .Bind(6, request.playerId.value_or(0));
    update.Step();
    Insert(request);
    transaction.Commit();
}

} // namespace DevBackend
