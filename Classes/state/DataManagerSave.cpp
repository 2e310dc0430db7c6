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
    _writtenInto = Files::get().folderRemakes();
    const auto rows = _store->read();
    if (!rows)
        return;
    saveFormat::Loaded loaded = saveFormat::read(*rows, Utils::todayUtc());
    _saved = std::move(loaded.state);
    _store->setHoldsASave(getTutorialEndFlg());
    if (loaded.repaired)
        _store->keepCopy();
    if (!loaded.missing.empty())
        _store->write(loaded.missing);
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
    // A folder that has been made again holds no save, and a few keys alone would be a town of defaults.
    if (pairs.empty() || !isFolderKept())
        return writeWhole(getSaveData());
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
    // The folder may go, and the save in it, while nothing changes.
    if (std::vector<keyValue> rows = getSaveData(); rows != _lastSaved || !isFolderKept())
        writeWhole(std::move(rows));
}

bool DataManager::isFolderKept()
{
    return keepDataFolder() && Files::get().folderRemakes() == _writtenInto;
}

bool DataManager::writeIntoKeptFolder(const std::vector<keyValue>& rows)
{
    if (!keepDataFolder())
        return false;
    if (Files::get().folderRemakes() != _writtenInto)
        _store->setHoldsASave(false);
    return _store->write(rows);
}

bool DataManager::writeWhole(std::vector<keyValue> rows)
{
    const auto start = std::chrono::steady_clock::now();
    _lastLook = Clock::get().epochMilliseconds();
    bool written = writeIntoKeptFolder(rows);
    // The folder may go as the save is written: then it is made again, and written into at once.
    if (!written && !Files::get().holdsWritableFolder())
        written = writeIntoKeptFolder(rows);
    if (!written) {
        constexpr int kLongestWaitMs = kSaveEvery * 1000;
        _saveWaitMs = std::exchange(_saveFailed, true) ? std::min(2 * _saveWaitMs, kLongestWaitMs) : kFirstRetryMs;
        return false;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    LOG_DEBUG("save:{:f} size={}", elapsed.count(), rows.size());
    _lastSaved = std::move(rows);
    _saveWaitMs = kSaveEvery * 1000;
    _saveFailed = false;
    _store->setHoldsASave(true);
    // A folder that has been made again holds no settings yet.
    if (const int remakes = Files::get().folderRemakes(); std::exchange(_writtenInto, remakes) != remakes)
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
