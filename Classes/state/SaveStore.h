#pragma once

#include "engine/core/StringMap.h"
#include "state/Records.h"
#include "state/Sqlite.h"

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

    explicit SaveStore(std::filesystem::path path) : _path(std::move(path)) {}

    static std::string_view password();

    void createIfMissing();

    // A file that is damaged, or is no save, is moved aside, and an empty one takes its place. Any other failure gives
    // nothing, and bars writing until a later read succeeds. Each is reported to `Troubles`.
    std::optional<Rows> read();
    // The last read found the file locked by another connection. The next read does not wait for the lock.
    bool isBusy() const { return _busy; }

    // A missing key is inserted with `fallback`. A failure gives the empty text.
    std::string value(const std::string& key, const std::string& fallback);

    // All or nothing. A failure is reported to `Troubles`. The first write after a failure waits for no lock: it is
    // tried again soon, so that it need not hold up the frame.
    bool write(const std::vector<keyValue>& pairs);
    // Whether the file holds a save of the player's, which a failed write leaves as it was. A new file holds none.
    void setHoldsASave(bool holds) { _holdsASave = holds; }
    // Nothing is written over a file that could not be read.
    bool isBarred() const { return !_mayWrite; }

    // Keeps the file as it is now under another name beside it.
    void keepCopy() const;

    // Changes nothing unless `bytes` are a save that opens.
    bool replace(std::string_view bytes);

private:
    sql::Connection& connection();
    std::optional<Rows> tryRead(std::optional<sql::Error>& failure);
    std::optional<std::filesystem::path> setAside(const sql::Error& reason) const;
    bool isKnownToBeEmpty() const;

    std::filesystem::path _path;
    std::optional<sql::Connection> _db;
    bool _hasBeenRead = false;
    bool _mayWrite = false;
    bool _busy = false;
    bool _failedToWrite = false;
    bool _holdsASave = false;
};

} // namespace tamro
