#include "tests/towns/QuickKeys.h"

#include "state/Sqlite.h"

namespace test {
namespace {

// Any connection can read and set the default of all later ones.
std::string keyRounds(const std::string& assignment = "")
{
    tamro::sql::Connection db(":memory:", "unused");
    tamro::sql::Statement pragma(db, ("PRAGMA cipher_default_kdf_iter" + assignment).c_str());
    return pragma.nextRow() ? pragma.text(0) : "";
}

} // namespace

QuickKeys::QuickKeys() : _usualRounds(keyRounds())
{
    keyRounds("=1");
}

QuickKeys::~QuickKeys()
{
    keyRounds("=" + _usualRounds);
}

} // namespace test
