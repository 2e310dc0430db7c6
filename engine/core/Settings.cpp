#include "engine/core/Settings.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"

namespace engine {

Settings::Settings() : _path(Files::get().writableFolder() / kFileName)
{
    const auto text = readFile(_path);
    if (!text)
        return;
    const Value root = parsePlist(*text);
    if (!root.is<Value::Dictionary>())
        LOG_ERROR("{} is malformed; the settings start from their defaults", _path.string());
    _values = root.asDictionary();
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

void Settings::flush()
{
    if (_changed)
        _changed = !writeFileAtomically(_path, formatPlist(_values));
}

Value Settings::valueOr(std::string_view key, const Value& fallback) const
{
    const auto found = _values.find(key);
    return found == _values.end() ? fallback : found->second;
}

} // namespace engine
