#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace DevBackend {

/// A failed database operation; the text names the database file and SQLite's reason.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One prepared statement; values go in only through Bind, never into the SQL text.
class SqliteStatement {
public:
    /// Prepares sql on the connection; throws DatabaseError naming file when it cannot.
    SqliteStatement(sqlite3* connection, std::string_view sql, const std::string& file);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// Binds the 1-based parameter; an absent text binds NULL.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, std::string_view value);
    SqliteStatement& Bind(int index, const std::optional<std::string>& value);

    /// Runs to the next row: true when a row is there to read, false when done.
    bool Step();
    /// A column of the current row (0-based).
    std::int64_t ColumnLong(int column) const;

private:
    void Check(int result, const char* what) const;

    sqlite3* _connection;
    sqlite3_stmt* _statement = nullptr;
    const std::string& _file;
};

} // namespace DevBackend
