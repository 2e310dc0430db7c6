#include "state/SaveStore.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "state/Troubles.h"

#include <utility>

namespace tamro {
namespace fs = std::filesystem;
namespace {

// Beside the save: the journal of a write that has not ended, and a restored save on trial.
constexpr std::string_view kJournal = "-journal";
constexpr std::string_view kTrial = ".restored";

constexpr const char* kCreateTable = "PRAGMA foreign_keys=OFF;BEGIN TRANSACTION;"
                                     "CREATE TABLE params (key  \t\tTEXT    \tNOT NULL,value\tTEXT NOT NULL);COMMIT;";

using engine::isThere;

fs::path numbered(const fs::path& path, std::string_view label, int number)
{
    return fmt::format("{}.{}-{}", path.string(), label, number);
}

bool hasTable(sql::Connection& db)
{
    return sql::Statement(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name LIKE 'params'").nextRow();
}

SaveStore::Rows selectAll(sql::Connection& db)
{
    SaveStore::Rows rows;
    sql::Statement select(db, "SELECT key, value FROM params");
    while (select.nextRow())
        rows.try_emplace(select.text(0), select.text(1));
    return rows;
}

// The table has no index, so every update scans it. Most values are unchanged, and cost nothing here.
void writeChanges(sql::Connection& db, const std::vector<keyValue>& pairs)
{
    sql::Transaction transaction(db);
    SaveStore::Rows stored = selectAll(db);
    sql::Statement update(db, "UPDATE params set value = ? where key = ?");
    sql::Statement insert(db, "INSERT INTO params (key,value) VALUES (?,?)");
    for (const auto& [key, value] : pairs) {
        const auto [row, isNew] = stored.try_emplace(key, value);
        if (isNew)
            insert.run({key, value});
        else if (std::exchange(row->second, value) != value)
            update.run({value, key});
    }
    transaction.commit();
}

// Whether the player is told that the earlier save is kept.
bool keepsTheEarlierSave(Trouble trouble)
{
    return trouble == Trouble::DiskFull || trouble == Trouble::NoWriting || trouble == Trouble::SaveInUse ||
           trouble == Trouble::WriteFailed;
}

bool opensAsSave(const fs::path& path)
{
    try {
        sql::Connection db(path, SaveStore::password());
        db.checkIntegrity();
        selectAll(db);
        return true;
    } catch (const sql::Error& error) {
        LOG_ERROR("the restored data is not a save of this game: {}", error.what());
        return false;
    }
}

} // namespace

SaveStore::SaveStore(fs::path path, Everything everything) : _path(std::move(path)), _everything(std::move(everything))
{
    engine::Files::get().addOwnFiles({name(), name() + std::string(kJournal), name() + std::string(kTrial)});
}

std::string_view SaveStore::password()
{
    return TAMRO_SAVE_PASSWORD;
}

void SaveStore::createIfMissing()
{
    if (isThere(_path))
        return;
    try {
        connection(sql::Connection::kLockWait);
        LOG_DEBUG("create tables and insert data done");
    } catch (const sql::Error& error) {
        _db.reset();
        LOG_ERROR("error create sql, {}", error.what());
    }
}

std::optional<SaveStore::Rows> SaveStore::read()
{
    // A file that was overwritten in place has another salt, and would look damaged to the key derived earlier.
    if (std::exchange(_hasBeenRead, true))
        _db.reset();

    std::optional<sql::Error> failure;
    std::optional<Rows> rows = tryRead(failure);
    if (failure && failure->kind() == sql::Error::Kind::Damage) {
        if (const auto kept = setAside(*failure)) {
            Troubles::getInstance()->report(Trouble::SaveKeptAside, *kept);
            rows = tryRead(failure);
        }
    }
    const bool wasBusy = std::exchange(_busy, failure && failure->kind() == sql::Error::Kind::Busy);
    _mayWrite = rows || isKnownToBeEmpty();
    if (rows)
        engine::Files::get().remember(name());
    if (_busy) {
        if (!wasBusy)
            LOG_WARNING("the save {} is locked by another program: {}", _path.string(), failure->what());
    } else if (failure) {
        LOG_ERROR("cannot read the save {}: {}", _path.string(), failure->what());
        if (!_mayWrite)
            Troubles::getInstance()->report(Trouble::SavingBarred, _path);
    }
    return rows;
}

std::string SaveStore::value(const std::string& key, const std::string& fallback)
{
    std::optional<sql::Error> failure;
    const std::optional<Rows> rows = tryRead(failure);
    if (!rows) {
        LOG_ERROR("cannot read {} from the save", key);
        return {};
    }
    if (const auto row = rows->find(key); row != rows->end())
        return row->second;
    write({{key, fallback}});
    return fallback;
}

bool SaveStore::write(const std::vector<keyValue>& pairs, std::chrono::milliseconds lockWait)
{
    if (!_mayWrite) {
        LOG_ERROR("not saving over {}, which could not be read", _path.string());
        return false;
    }
    // The folder may go as the file is written: then it is made again, and written into at once.
    bool folderWent = true;
    for (int tries = 0; tries < 2 && folderWent; ++tries) {
        if (!keepDataFolder())
            return false;
        if (tryWrite(pairs, lockWait, folderWent))
            return true;
    }
    return false;
}

bool SaveStore::holdsTheSave() const
{
    return engine::Files::get().holds(name());
}

void SaveStore::forgetTheSave() const
{
    engine::Files::get().forget(name());
}

bool SaveStore::tryWrite(const std::vector<keyValue>& pairs, std::chrono::milliseconds lockWait, bool& folderWent)
{
    folderWent = false;
    const bool holds = holdsTheSave();
    std::vector<keyValue> rows;
    if (!holds) {
        rows = _everything();
        rows.insert(rows.end(), pairs.begin(), pairs.end());
    }
    try {
        // A file emptied in place would still be open, with no table under the connection.
        if (!holds && _db && !hasTable(*_db))
            _db.reset();
        writeChanges(connection(lockWait), holds ? pairs : rows);
        engine::Files::get().remember(name());
        return true;
    } catch (const sql::Error& error) {
        // A connection that met a full disk, a lock or a folder it may not write in is sound, and keeps its derived
        // key for the next try.
        if (error.kind() == sql::Error::Kind::Other || error.kind() == sql::Error::Kind::Damage)
            _db.reset();
        if (!engine::Files::get().holdsWritableFolder()) {
            LOG_WARNING("the save's folder went as it was written: {}", error.what());
            folderWent = true;
            return false;
        }
        const Trouble trouble = troubleOf(error);
        LOG_ERROR("save error, {}: {}",
                  keepsTheEarlierSave(trouble) ? "the earlier save is kept" : "there is no earlier save", error.what());
        Troubles::getInstance()->report(trouble, trouble == Trouble::SaveReplaced ? _path : _path.parent_path());
        return false;
    }
}

// An earlier save is kept only where the file that was last read or written is still there whole.
Trouble SaveStore::troubleOf(const sql::Error& error) const
{
    const bool kept = holdsTheSave();
    std::error_code unknown;
    if (!kept && isThere(_path) && (!fs::is_regular_file(_path, unknown) || error.kind() == sql::Error::Kind::Damage))
        return Trouble::SaveReplaced;
    switch (error.kind()) {
    case sql::Error::Kind::Full:
        return kept ? Trouble::DiskFull : Trouble::DiskFullNoSave;
    case sql::Error::Kind::ReadOnly:
        return kept ? Trouble::NoWriting : Trouble::NoWritingNoSave;
    case sql::Error::Kind::Busy:
        return kept ? Trouble::SaveInUse : Trouble::SaveInUseNoSave;
    default:
        return kept ? Trouble::WriteFailed : Trouble::WriteFailedNoSave;
    }
}

void SaveStore::keepCopy() const
{
    const auto bytes = engine::readFile(_path);
    if (!bytes)
        return;
    for (int number = 1;; ++number) {
        const fs::path copy = numbered(_path, "before-repair", number);
        if (!isThere(copy)) {
            if (engine::writeFileAtomically(copy, *bytes))
                LOG_WARNING("the save had bad values; it is kept as it was in {}", copy.string());
            return;
        }
        if (engine::readFile(copy) == bytes)
            return;
    }
}

bool SaveStore::replace(std::string_view bytes)
{
    std::error_code ignored;
    const fs::path trial = _path.string() + std::string(kTrial);
    const bool sound = engine::writeFileAtomically(trial, bytes) && opensAsSave(trial);
    fs::remove(trial, ignored);
    if (!sound)
        return false;

    // The journal of a failed save would be played back into the new file. A read plays it back into the old one.
    const fs::path journal = _path.string() + std::string(kJournal);
    std::optional<sql::Error> failure;
    if (isThere(journal) && !tryRead(failure))
        return false;
    _db.reset();
    return engine::writeFileAtomically(_path, bytes);
}

sql::Connection& SaveStore::connection(std::chrono::milliseconds lockWait)
{
    if (_db && !_db->hasMoved()) {
        _db->waitForLocks(lockWait);
        return *_db;
    }
    sql::Connection& db = _db.emplace(_path, password());
    try {
        db.waitForLocks(lockWait);
        // Only an empty file may become a save: anything else that holds no table is some other file.
        if (!hasTable(db)) {
            if (!isKnownToBeEmpty())
                throw sql::Error::notASave();
            db.execute(kCreateTable);
        }
    } catch (const sql::Error&) {
        _db.reset(); // a connection is kept only once it stands on a table
        throw;
    }
    return db;
}

std::optional<SaveStore::Rows> SaveStore::tryRead(std::optional<sql::Error>& failure)
{
    failure.reset();
    try {
        // A lock at the start is waited for a frame at a time, so that the window is drawn meanwhile.
        sql::Connection& db = connection(_busy ? std::chrono::milliseconds(0) : sql::Connection::kLockWait);
        db.checkIntegrity();
        return selectAll(db);
    } catch (const sql::Error& error) {
        _db.reset();
        failure = error;
        return std::nullopt;
    }
}

std::optional<fs::path> SaveStore::setAside(const sql::Error& reason) const
{
    const fs::path newName = engine::firstFreeNumbered(_path, "unreadable");

    std::error_code error;
    fs::rename(_path, newName, error);
    if (error) {
        LOG_ERROR("the save is damaged or has another password ({}), and cannot be kept aside: {}", reason.what(),
                  error.message());
        return std::nullopt;
    }
    LOG_ERROR("the save is damaged or has another password ({}); it is kept as {} and a new game starts", reason.what(),
              newName.string());
    return newName;
}

// A first start on a full disk leaves such a file. It holds nothing to protect, so later saves may try again.
bool SaveStore::isKnownToBeEmpty() const
{
    std::error_code unknown;
    return fs::file_size(_path, unknown) == 0;
}

} // namespace tamro
