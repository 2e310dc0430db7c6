#include "state/SaveStore.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "state/Troubles.h"

#include <algorithm>
#include <utility>

namespace tamro {
namespace fs = std::filesystem;
namespace {

// Beside the save: the journal of a write that has not ended, and a restored save on trial.
constexpr std::string_view kJournal = "-journal";
constexpr std::string_view kTrial = ".restored";
constexpr std::string_view kBeforeRepair = "before-repair";

constexpr const char* kCreateTable = "PRAGMA foreign_keys=OFF;BEGIN TRANSACTION;"
                                     "CREATE TABLE params (key  \t\tTEXT    \tNOT NULL,value\tTEXT NOT NULL);COMMIT;";

using engine::Files;
using engine::isThere;

// Writes the bytes as the whole of the file at the path.
Files::Writer writing(const fs::path& path, std::string_view bytes)
{
    return [&path, bytes](Files::Start) {
        std::error_code error;
        (void)engine::writeFileAtomically(path, bytes, error);
        return error;
    };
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

// The table has no index, so every update scans it. Most values are unchanged, and cost nothing here. Gives what the
// table holds then. Where the table does not hold `expected` at the start (another program left a journal beside it,
// say, which was just played back into it), nothing is written, and nothing given.
std::optional<SaveStore::Rows> writeChanges(sql::Connection& db, const std::vector<keyValue>& pairs,
                                            const SaveStore::Rows* expected = nullptr)
{
    sql::Transaction transaction(db);
    SaveStore::Rows stored = selectAll(db);
    if (expected && stored != *expected)
        return std::nullopt;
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
    return stored;
}

// The same failure, where no earlier save of the town is kept at the save's place.
Trouble withoutSave(Trouble trouble)
{
    switch (trouble) {
    case Trouble::DiskFull:
        return Trouble::DiskFullNoSave;
    case Trouble::NoWriting:
        return Trouble::NoWritingNoSave;
    case Trouble::SaveInUse:
        return Trouble::SaveInUseNoSave;
    default:
        return Trouble::WriteFailedNoSave;
    }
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
    Files::get().addOwnFiles({name(), name() + std::string(kJournal), name() + std::string(kTrial),
                              name() + std::string(engine::kDraftEnding)});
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
    const bool mayWrite = rows || isKnownToBeEmpty();
    if (rows) {
        Files::get().remember(name());
        _written = *rows;
    } else if (!mayWrite)
        Files::get().bar(name());
    if (_busy) {
        if (!wasBusy)
            LOG_WARNING("the save {} is locked by another program: {}", _path.string(), failure->what());
    } else if (failure) {
        LOG_ERROR("cannot read the save {}: {}", _path.string(), failure->what());
        if (!mayWrite)
            Troubles::getInstance()->report(Trouble::SavingBarred, _path);
    }
    return rows;
}

std::string SaveStore::value(const std::string& key, const std::string& fallback)
{
    // Only the file that the game holds answers for the town: anything else in its place is no part of it, and the
    // next save writes the whole town.
    if (!holdsTheSave()) {
        const std::vector<keyValue> rows = _everything();
        const auto row = std::ranges::find(rows, key, &keyValue::key);
        return row == rows.end() ? fallback : row->value;
    }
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
    std::optional<sql::Error> failure;
    bool wasNotAsLeft = false;
    const auto write = [&](Files::Start start) -> std::error_code {
        try {
            if (start == Files::Start::Kept) {
                auto written = writeChanges(connection(lockWait), pairs, &_written);
                wasNotAsLeft = !written;
                if (wasNotAsLeft)
                    throw sql::Error::notAsLeft();
                _written = std::move(*written);
                return {};
            }
            // A few keys alone must never stand for the town.
            _db.reset();
            std::vector<keyValue> rows = _everything();
            rows.insert(rows.end(), pairs.begin(), pairs.end());
            try {
                _written = *writeChanges(connection(lockWait), rows);
            } catch (const sql::Error& error) {
                // What a whole write that failed left may not even open. It holds nothing to keep, and is made anew.
                if (error.kind() != sql::Error::Kind::Damage || !isThere(_path))
                    throw;
                std::error_code unknown;
                fs::remove(_path, unknown);
                _written = *writeChanges(connection(lockWait), rows);
            }
            return {};
        } catch (const sql::Error& error) {
            // A connection that met a full disk, a lock or a folder it may not write in is sound, and keeps its
            // derived key for the next try.
            if (error.kind() == sql::Error::Kind::Other || error.kind() == sql::Error::Kind::Damage)
                _db.reset();
            // A file that is damaged under the game is no longer the one it wrote: the next save keeps it aside.
            if (error.kind() == sql::Error::Kind::Damage)
                Files::get().forget(name());
            failure = error;
            return std::make_error_code(std::errc::io_error);
        }
    };
    std::error_code why;
    Files::Outcome outcome = Files::get().write(name(), write, why);
    // What the file held was not the town after all: it is kept aside now, and the town written anew.
    if (wasNotAsLeft) {
        LOG_WARNING("the save {} holds other values than the game left in it", _path.string());
        failure.reset();
        outcome = Files::get().write(name(), write, why);
    }
    switch (outcome) {
    case Files::Outcome::Written:
        return true;
    case Files::Outcome::Barred:
        LOG_ERROR("not saving over {}, which could not be read", _path.string());
        return false;
    case Files::Outcome::NoFolder:
        reportLostFolder(why);
        return false;
    case Files::Outcome::Failed:
        break;
    }
    const Trouble trouble = failure ? troubleOf(*failure) : withoutSave(troubleOfWriting(why));
    LOG_ERROR("save error, {}: {}",
              keepsTheEarlierSave(trouble) ? "the earlier save is kept" : "there is no earlier save",
              failure ? failure->what() : why.message());
    Troubles::getInstance()->report(trouble, _path.parent_path());
    return false;
}

bool SaveStore::holdsTheSave() const
{
    return Files::get().holds(name());
}

bool SaveStore::isBarred() const
{
    return Files::get().isBarred(name());
}

void SaveStore::forgetTheSave() const
{
    Files::get().rememberWithNothingToKeep(name());
}

// An earlier save is kept only where the file that was last read or written is still there whole.
Trouble SaveStore::troubleOf(const sql::Error& error) const
{
    Trouble trouble = Trouble::WriteFailed;
    switch (error.kind()) {
    case sql::Error::Kind::Full:
        trouble = Trouble::DiskFull;
        break;
    case sql::Error::Kind::ReadOnly:
        trouble = Trouble::NoWriting;
        break;
    case sql::Error::Kind::Busy:
        trouble = Trouble::SaveInUse;
        break;
    default:
        break;
    }
    return holdsTheSave() ? trouble : withoutSave(trouble);
}

void SaveStore::keepCopy() const
{
    const auto bytes = engine::readFile(_path);
    if (!bytes)
        return;
    Files& files = Files::get();
    const int number = files.firstFreeNumber(name(), kBeforeRepair);
    // A save that was repaired at the last start too, and has not been saved since, is kept once.
    const fs::path folder = _path.parent_path();
    if (number > 1 && engine::readFile(folder / Files::numbered(name(), kBeforeRepair, number - 1)) == bytes)
        return;
    const std::string copy = Files::numbered(name(), kBeforeRepair, number);
    std::error_code why;
    if (files.write(copy, writing(folder / copy, *bytes), why) == Files::Outcome::Written)
        LOG_WARNING("the save had bad values; it is kept as it was in {}", (folder / copy).string());
    files.forget(copy);
}

bool SaveStore::replace(std::string_view bytes)
{
    Files& files = Files::get();
    std::error_code why;
    const std::string trialName = name() + std::string(kTrial);
    const fs::path trial = _path.parent_path() / trialName;
    const bool sound =
        files.write(trialName, writing(trial, bytes), why) == Files::Outcome::Written && opensAsSave(trial);
    fs::remove(trial, why);
    files.forget(trialName);
    if (!sound)
        return false;

    // The journal of a failed save would be played back into the new file. A read plays it back into the old one.
    const fs::path journal = _path.string() + std::string(kJournal);
    std::optional<sql::Error> failure;
    if (isThere(journal) && !tryRead(failure))
        return false;
    _db.reset();
    return files.write(name(), writing(_path, bytes), why) == Files::Outcome::Written;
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
    Files& files = Files::get();
    std::error_code why;
    std::optional<fs::path> kept;
    if (files.keepWritableFolder(why) != Files::FolderState::Lost)
        kept = files.keepAside(name(), "unreadable", why);
    if (!kept || why) {
        LOG_ERROR("the save is damaged or has another password ({}), and cannot be kept aside: {}", reason.what(),
                  why.message());
        return std::nullopt;
    }
    LOG_ERROR("the save is damaged or has another password ({}); it is kept as {} and a new game starts", reason.what(),
              kept->string());
    return kept;
}

// A first start on a full disk leaves such a file. It holds nothing to protect, so later saves may try again.
bool SaveStore::isKnownToBeEmpty() const
{
    std::error_code unknown;
    return fs::file_size(_path, unknown) == 0;
}

} // namespace tamro
