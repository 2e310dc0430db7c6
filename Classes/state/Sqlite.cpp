/*
 * Wraps SQLite's handles so that their owners close them and failing result codes become thrown
 * Errors. A Connection opens and keys the file; a Statement or a Transaction only borrows it, so
 * the Connection must outlive both. Connection::check takes the message from the connection, and
 * kindOf sorts the code into one of a few kinds.
 */
#include "state/Sqlite.h"

#include <fmt/core.h>
#include <sqlite3.h>

namespace tamro::sql {
namespace {

Error::Kind kindOf(int code)
{
    // Extended codes keep the primary code in their low byte: 517 (SQLITE_BUSY_SNAPSHOT) masks to
    // 5, SQLITE_BUSY.
    switch (code & 0xFF) {
    case SQLITE_NOTADB: // also a page that fails to decrypt
    case SQLITE_CORRUPT:
        return Error::Kind::Damage;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error::Kind::Busy;
    case SQLITE_FULL:
        return Error::Kind::Full;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Error::Kind::ReadOnly;
    default:
        return Error::Kind::Other;
    }
}

} // namespace

Error::Error(int code, const std::string& message) : std::runtime_error(message), _kind(kindOf(code)) {}

Connection::Connection(const std::filesystem::path& path, std::string_view password) : _handle(nullptr, sqlite3_close)
{
    sqlite3* handle = nullptr;
    const int result = sqlite3_open(path.c_str(), &handle);
    _handle.reset(handle); // even a failed open leaves a handle to close
    check(result);
    // A cipher that does not start says nothing about the file.
    if (const int keyed = sqlite3_key(handle, password.data(), static_cast<int>(password.size())); keyed != SQLITE_OK)
        throw Error(Error::Kind::Other, fmt::format("the cipher did not start: {}", sqlite3_errstr(keyed)));
    waitForLocks(kLockWait);
}

void Connection::waitForLocks(std::chrono::milliseconds longest)
{
    check(sqlite3_busy_timeout(_handle.get(), static_cast<int>(longest.count())));
}

void Connection::execute(const char* script)
{
    check(sqlite3_exec(_handle.get(), script, nullptr, nullptr, nullptr));
}

void Connection::checkIntegrity()
{
    // A sound file answers with the single row "ok". The 1 stops the check at the first problem,
    // whose text comes in place of that row.
    Statement report(*this, "PRAGMA quick_check(1)");
    if (!report.nextRow() || report.text(0) != "ok")
        throw Error(SQLITE_CORRUPT, sqlite3_errstr(SQLITE_CORRUPT));
}

bool Connection::hasMoved() const
{
    int moved = 0;
    sqlite3_file_control(_handle.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    return moved != 0;
}

void Connection::check(int result) const
{
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
        throw Error(result, sqlite3_errmsg(_handle.get()));
}

Statement::Statement(Connection& connection, const char* sql)
    : _connection(connection), _handle(nullptr, sqlite3_finalize)
{
    sqlite3_stmt* handle = nullptr;
    // A failed prepare leaves the handle null, so nothing is left to finalize when check throws.
    connection.check(sqlite3_prepare_v2(connection._handle.get(), sql, -1, &handle, nullptr));
    _handle.reset(handle);
}

void Statement::run(std::initializer_list<std::string_view> parameters)
{
    int index = 0;
    for (const std::string_view text : parameters) {
        const int size = static_cast<int>(text.size());
        // Parameters count from 1, hence the increment first. SQLITE_TRANSIENT makes SQLite copy
        // the bytes, so the views need not outlive the call.
        _connection.check(sqlite3_bind_text(_handle.get(), ++index, text.data(), size, SQLITE_TRANSIENT));
    }
    _connection.check(sqlite3_step(_handle.get()));
    // Without the reset, binding new values for the next run would fail.
    _connection.check(sqlite3_reset(_handle.get()));
}

bool Statement::nextRow()
{
    const int result = sqlite3_step(_handle.get());
    _connection.check(result);
    return result == SQLITE_ROW;
}

std::string Statement::text(int column) const
{
    const unsigned char* bytes = sqlite3_column_text(_handle.get(), column);
    return bytes ? std::string(bytes, bytes + sqlite3_column_bytes(_handle.get(), column)) : std::string();
}

Transaction::Transaction(Connection& connection) : _connection(connection)
{
    // Takes the write lock at once, so a rival writer shows up here as Busy and not halfway
    // through the changes.
    connection.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    // Should the rollback fail too, its journal stays on disk and the next reader of the file finishes the job.
    sqlite3* handle = _connection._handle.get();
    // Autocommit is off only while a transaction is open, so nothing runs after a commit, or where
    // SQLite has already rolled back by itself. The result is not checked, since a throw must not
    // leave a destructor.
    if (!sqlite3_get_autocommit(handle))
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    _connection.execute("COMMIT");
}

} // namespace tamro::sql
