/*
 * Loads the settings file into a dictionary at the start, answers reads from memory, and writes
 * the whole dictionary back on a flush. Files decides whether the path may be written: a file that
 * can be neither read nor kept aside is barred.
 */
#include "engine/core/Settings.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"

namespace engine {
namespace fs = std::filesystem;

Settings::Settings() : _path(Files::get().writableFolder() / kFileName)
{
    Files& files = Files::get();
    files.addOwnFiles({std::string(kFileName), std::string(kFileName) + std::string(kDraftEnding)});
    const auto text = readFile(_path);
    std::error_code unknown;
    // No text although a file exists means that reading failed, which must not be taken for a
    // first start. An empty file, in contrast, just gives no settings.
    if (!text && fs::exists(_path, unknown)) {
        files.bar(kFileName);
        LOG_ERROR("cannot read {}; the settings start from their defaults, and are not written in this run",
                  _path.string());
        return;
    }
    if (text && !text->empty()) {
        const Value root = parsePlist(*text);
        if (root.is<Value::Dictionary>())
            _values = root.asDictionary();
        else
            setAside(*text);
    }
    files.remember(kFileName);
}

Settings::~Settings()
{
    // Saves the last changes, so Files must still be running when this service ends.
    flush();
}

void Settings::set(std::string_view key, Value value)
{
    _values.insert_or_assign(std::string(key), std::move(value));
    _changed = true;
}

bool Settings::flush()
{
    Files& files = Files::get();
    // A folder that has been made again or taken holds none of them, nor does one from which the file has gone, or in
    // which another stands in its place.
    if (!_changed && files.holds(kFileName))
        return true;
    // Set even if just the file was missing, so that after a failed write the next flush tries
    // again.
    _changed = true;
    const auto write = [this](Files::Start) {
        std::error_code error;
        (void)writeFileAtomically(_path, formatPlist(_values), error);
        // The failure travels in `error`, so the call's own result is not needed.
        return error;
    };
    if (files.write(kFileName, write, _lastFailure) != Files::Outcome::Written)
        return false;
    _changed = false;
    return true;
}

bool Settings::mayWrite() const
{
    return !Files::get().isBarred(kFileName);
}

Value Settings::valueOr(std::string_view key, const Value& fallback) const
{
    const auto found = _values.find(key);
    // A stored value wins whatever its kind: the text "abc" read by `getInt` gives 0, not the
    // fallback.
    return found == _values.end() ? fallback : found->second;
}

void Settings::setAside(std::string_view text)
{
    _values = readableEntries(text);
    // Carried-over settings exist just in memory at this point, so they are marked for the next
    // flush.
    _changed = !_values.empty();
    Files& files = Files::get();
    std::error_code error;
    const auto copy = files.keepAside(kFileName, "unreadable", error);
    if (!copy || error) {
        // The values carried over stay usable in memory for this run.
        files.bar(kFileName);
        LOG_ERROR("{} is malformed, and cannot be kept aside ({}); the settings are not written in this run",
                  _path.string(), error.message());
        return;
    }
    _keptAside = *copy;
    LOG_ERROR("{} is malformed; it is kept as {}, and {} of its settings are carried over", _path.string(),
              copy->string(), _values.size());
}

} // namespace engine
