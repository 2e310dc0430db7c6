#pragma once

#include "engine/core/StringMap.h"
#include "state/Records.h"
#include "state/Sqlite.h"
#include "state/Troubles.h"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace tamro {

// The encrypted save file: one table of text keys and values. It never loses a byte that it could not understand.
//
// Deriving the key takes several frames, and saves happen in the middle of play, so the connection stays open between
// calls. It holds no lock meanwhile, and is dropped after any failure and when the file has been replaced.
class SaveStore {
public:
    using Rows = engine::StringMap<std::string>;
    // The whole state of the game, as it is to be written.
    using Everything = std::function<std::vector<keyValue>()>;

    // The file lies in the writable folder, whose keeper (`engine::Files`) is told of every read and write.
    SaveStore(std::filesystem::path path, Everything everything);

    static std::string_view password();

    void createIfMissing();

    // A file that is damaged, or is no save, is moved aside, and an empty one takes its place. Any other failure gives
    // nothing, and bars writing until a later read succeeds. Each is reported to `Troubles`.
    std::optional<Rows> read();
    // The last read found the file locked by another connection. The next read does not wait for the lock.
    bool isBusy() const { return _busy; }

    // The value of the key in the save that the game holds, where a missing key is inserted with `fallback`; where it
    // holds none (`holdsTheSave`), the value that the next save writes, or `fallback`. A failure gives the empty text.
    std::string value(const std::string& key, const std::string& fallback);

    // All or nothing, by the rule that every file of the game's is written by (`engine::Files::write`). Where the file
    // is not the one that was last read or written (`holdsTheSave`), everything is written instead of `pairs`, so that
    // a few keys alone never stand for the town; whatever else stands in its place is kept aside first, and so is a
    // file that turns out to hold other values than the game left in it (a journal of another's was played into it). A
    // failure is reported to `Troubles`, with whether an earlier save is kept. `lockWait` is how long another program's
    // lock on the file is waited for.
    bool write(const std::vector<keyValue>& pairs, std::chrono::milliseconds lockWait = sql::Connection::kLockWait);
    // Whether the file is still there as it was last read or written, in the folder that was kept then: a save of
    // the player's that a failed write leaves as it was. Only looks.
    bool holdsTheSave() const;
    // The file that was read holds nothing of the player's to keep: a game whose tutorial has not ended, say.
    void forgetTheSave() const;
    // Nothing is written over a file that could not be read, while it stands.
    bool isBarred() const;

    // Keeps the file as it is now under another name beside it, once for each such file.
    void keepCopy() const;

    // Changes nothing unless `bytes` are a save that opens.
    bool replace(std::string_view bytes);

private:
    // The file's name in the writable folder, by which `engine::Files` knows it.
    std::string name() const { return _path.filename().string(); }
    sql::Connection& connection(std::chrono::milliseconds lockWait);
    Trouble troubleOf(const sql::Error& error) const;
    std::optional<Rows> tryRead(std::optional<sql::Error>& failure);
    std::optional<std::filesystem::path> setAside(const sql::Error& reason) const;
    bool isKnownToBeEmpty() const;

    std::filesystem::path _path;
    Everything _everything;
    std::optional<sql::Connection> _db;
    Rows _written; // what the file held after it was last read or written
    bool _hasBeenRead = false;
    bool _busy = false;
};

} // namespace tamro
