#pragma once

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
    Error(int code, const std::string& message) : std::runtime_error(message), _code(code) {}

    // True when the fault lies with the surroundings (a lock, a permission, the disk) and not with the file's content.
    bool isPassing() const;

private:
    int _code;
};

class Connection {
public:
    // Creates an empty file if there is none. The first statement pays for deriving the key, which is slow by design.
    Connection(const std::filesystem::path& path, std::string_view password);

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
