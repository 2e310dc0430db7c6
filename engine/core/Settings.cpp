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
    if (!text && fs::exists(_path, unknown)) {
        _mayWrite = false;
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
    // A folder that has been made again holds none of them, nor does one from which the file has gone. A file that
    // someone else has put in its place is written over only when a setting changes.
    if (!_changed && (files.holds(kFileName) || isThere(_path)))
        return true;
    if (!_mayWrite) {
        _lastFailure = std::make_error_code(std::errc::file_exists);
        return false;
    }
    _changed = true;
    // The folder may go as the file is written: then it is made again, and written into at once.
    for (int tries = 0; tries < 2; ++tries) {
        if (files.keepWritableFolder(_lastFailure) == Files::FolderState::Lost)
            return false;
        if (writeFileAtomically(_path, formatPlist(_values), _lastFailure)) {
            _changed = false;
            files.remember(kFileName);
            return true;
        }
        if (files.holdsWritableFolder())
            return false;
    }
    return false;
}

Value Settings::valueOr(std::string_view key, const Value& fallback) const
{
    const auto found = _values.find(key);
    return found == _values.end() ? fallback : found->second;
}

void Settings::setAside(std::string_view text)
{
    _values = readableEntries(text);
    _changed = !_values.empty();
    const fs::path copy = firstFreeNumbered(_path, "unreadable");
    std::error_code error;
    fs::rename(_path, copy, error);
    if (error) {
        _mayWrite = false;
        LOG_ERROR("{} is malformed, and cannot be kept aside ({}); the settings are not written in this run",
                  _path.string(), error.message());
        return;
    }
    _keptAside = copy;
    LOG_ERROR("{} is malformed; it is kept as {}, and {} of its settings are carried over", _path.string(),
              copy.string(), _values.size());
}

} // namespace engine
