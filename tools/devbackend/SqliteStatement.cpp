/*
 * Ties a SQLite statement's lifetime to an object and turns failing result codes into
 * DatabaseError through Check. Values are bound first, then Step moves through the rows and
 * ColumnLong reads the current one. The connection and the file string are not owned and must
 * outlive the statement.
 */
#include "SqliteStatement.h"

#include <sqlite3.h>

namespace DevBackend {

SqliteStatement::SqliteStatement(sqlite3* connection, std::string_view sql, const std::string& file)
    : _connection(connection), _file(file) {
    Check(sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr),
          "prepare");
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_statement);
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(_statement, index, value), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the viewed text may go away after this
    // call.
    Check(
        sqlite3_bind_text(_statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT),
        "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::optional<std::string>& value) {
    if (value) return Bind(index, std::string_view(*value));
    Check(sqlite3_bind_null(_statement, index), "bind");
    return *this;
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) return true;
    // SQLITE_DONE is a normal end but not SQLITE_OK, so Check would throw on it.
    if (result != SQLITE_DONE) Check(result, "step");
    return false;
}

std::int64_t SqliteStatement::ColumnLong(int column) const {
    return sqlite3_column_int64(_statement, column);
}

void SqliteStatement::Check(int result, const char* what) const {
    if (result == SQLITE_OK) return;
    // The reason is the connection's latest error, so it is read before any other call on that
    // connection.
    throw DatabaseError(_file + ": " + what + " failed: " + sqlite3_errmsg(_connection));
}

} // namespace DevBackend
