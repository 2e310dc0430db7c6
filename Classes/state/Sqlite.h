#pragma once

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// Owners for SQLCipher's handles. Every failure is thrown as an Error, which SaveStore catches.
namespace tamro::sql {

class Error : public std::runtime_error {
public:
    enum class Kind {
        Damage,   // the file is no database of ours, or it is corrupt
        Busy,     // another connection holds a lock
        Full,     // no room on the disk
        ReadOnly, // the file or its folder may not be written, or a file would not open
        Other,    // anything else, such as an input error or a cipher that would not start
    };

    Error(int code, const std::string& message);
    Error(Kind kind, const std::string& message) : std::runtime_error(message), _kind(kind) {}

    // A file that holds no table of saved values, although it is not empty.
    static Error notASave() { return {Kind::Damage, "the file holds no saved values"}; }
    // A save whose values are not those that the game last read or wrote, although it looked so.
    static Error notAsLeft() { return {Kind::Damage, "the save holds other values than the game left in it"}; }

    Kind kind() const { return _kind; }

private:
    Kind _kind;
};

class Connection {
public:
    // Long enough to outlast another program's commit, short enough not to freeze the game.
    static constexpr std::chrono::milliseconds kLockWait{250};

    // Creates an empty file if there is none. The first statement pays for deriving the key, which is slow by design.
    Connection(const std::filesystem::path& path, std::string_view password);

    // How long a statement waits for another connection's lock before it fails as busy.
    void waitForLocks(std::chrono::milliseconds longest);

    void execute(const char* script);
    void checkIntegrity();

    // True once the file that was opened has been deleted or replaced.
    bool hasMoved() const;

private:
    friend class Statement;
    friend class Transaction;

    void check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _handle;
};

class Statement {
public:
    Statement(Connection& connection, const char* sql);

    // Runs a statement that yields no rows. It can be run again.
    void run(std::initializer_list<std::string_view> parameters);

    bool nextRow();
    std::string text(int column) const;

private:
    Connection& _connection;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> _handle;
};

// Rolls back unless it has been committed.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void commit();

private:
    Connection& _connection;
};

} // namespace tamro::sql
