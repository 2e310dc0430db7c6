#include "state/DataManager.h"

#include "engine/core/Base64.h"
#include "engine/core/Clock.h"
#include "engine/core/Events.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "state/EventNames.h"
#include "state/SaveFormat.h"
#include "state/SaveStore.h"
#include "state/Troubles.h"
#include "state/Utils.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace tamro {

std::string DataManager::getDbPath()
{
    return (Files::get().writableFolder() / "data.sqlite").string();
}

void DataManager::makeEncryptDatabase()
{
    _store->createIfMissing();
}

void DataManager::load()
{
    LOG_DEBUG("dm load {}", getDbPath());
    _lastSaved.clear();
    const auto rows = _store->read();
    if (!rows)
        return;
    saveFormat::Loaded loaded = saveFormat::read(*rows, Utils::todayUtc());
    _saved = std::move(loaded.state);
    if (loaded.repaired)
        _store->keepCopy();
    if (!loaded.missing.empty())
        _store->write(loaded.missing);
    // A town whose tutorial has not ended is not saved, and a failure to write its first save keeps nothing earlier.
    if (!getTutorialEndFlg())
        _store->forgetTheSave();
}

std::string DataManager::getSqliteValue(const char* key, const char* defaultValue, std::string_view table)
{
    return table == "params" ? _store->value(key, defaultValue) : std::string();
}

std::vector<keyValue> DataManager::getSaveData() const
{
    return saveFormat::write(_saved, Utils::todayUtc());
}

bool DataManager::isSaveBusy() const
{
    return _store->isBusy();
}

bool DataManager::save(const std::vector<keyValue>& pairs)
{
    if (!getTutorialEndFlg())
        return true;
    if (pairs.empty())
        return writeWhole(getSaveData(), sql::Connection::kLockWait);
    _lastSaved.clear(); // the next look for changes writes what differs
    return _store->write(pairs);
}

void DataManager::saveChanges()
{
    // The player may set the clock back, which makes a look due at once.
    const std::int64_t now = Clock::get().epochMilliseconds();
    if ((now - _lastLook < _saveWaitMs && now >= _lastLook) || !getTutorialEndFlg() || _store->isBarred())
        return;
    _lastLook = now;
    // The save may go, alone or with its folder, while nothing changes. A look after a failure waits for no lock, so
    // that it does not hold up the frame: it is tried again soon.
    if (std::vector<keyValue> rows = getSaveData(); rows != _lastSaved || !_store->holdsTheSave())
        writeWhole(std::move(rows), _saveFailed ? std::chrono::milliseconds(0) : sql::Connection::kLockWait);
}

bool DataManager::writeWhole(std::vector<keyValue> rows, std::chrono::milliseconds lockWait)
{
    const auto start = std::chrono::steady_clock::now();
    _lastLook = Clock::get().epochMilliseconds();
    if (!_store->write(rows, lockWait)) {
        constexpr int kLongestWaitMs = kSaveEvery * 1000;
        _saveWaitMs = std::exchange(_saveFailed, true) ? std::min(2 * _saveWaitMs, kLongestWaitMs) : kFirstRetryMs;
        return false;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    LOG_DEBUG("save:{:f} size={}", elapsed.count(), rows.size());
    _lastSaved = std::move(rows);
    _saveWaitMs = kSaveEvery * 1000;
    _saveFailed = false;
    // A folder that has been made again or taken holds no settings yet.
    flushSettings();
    return true;
}

std::string DataManager::base64Encode() const
{
    return base64::encode(readFile(getDbPath()).value_or(""));
}

bool DataManager::cloudLoad(std::string_view text)
{
    const auto bytes = base64::decode(text);
    if (!bytes || !_store->replace(*bytes)) {
        LOG_ERROR("cannot restore the save; the present one is kept");
        return false;
    }
    load();
    send(event::kCloudLoadSuccees); // last, because its listener destroys this object
    return true;
}

} // namespace tamro
