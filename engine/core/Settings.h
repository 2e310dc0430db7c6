#pragma once

#include "engine/core/Service.h"
#include "engine/core/Value.h"

#include <filesystem>
#include <system_error>

namespace engine {

// The player's preferences, in one property list in the writable folder. Changes stay in memory until a flush or the
// end of the service. A damaged file is never written over: it is kept beside as `settings.plist.unreadable-N`, and
// whatever of it can still be read is carried over.
class Settings : public Service<Settings> {
public:
    static constexpr std::string_view kFileName = "settings.plist";

    // `Files` must be running.
    Settings();
    ~Settings();

    bool getBool(std::string_view key, bool fallback = false) const { return valueOr(key, fallback).asBool(); }
    int getInt(std::string_view key, int fallback = 0) const { return valueOr(key, fallback).asInt(); }
    std::string getString(std::string_view key) const { return valueOr(key, "").asString(); }

    void set(std::string_view key, Value value);

    // Replaces the file atomically if anything has changed, or with everything if the file is no longer the one last
    // read or written (see `Files::holds`): its folder has been made again, say, or another file stands in its place,
    // which is kept aside (see `Files::write`). After a failure the next flush tries again. False when there was
    // something to write and it could not be written.
    bool flush();

    const std::filesystem::path& path() const { return _path; }
    // Where a damaged file found at the start was kept; empty if there was none.
    const std::filesystem::path& keptAside() const { return _keptAside; }
    // Why the last flush failed.
    std::error_code lastFailure() const { return _lastFailure; }
    // False while a file that could be neither read nor kept aside stands at the path: it is never written over.
    bool mayWrite() const;

private:
    Value valueOr(std::string_view key, const Value& fallback) const;
    void setAside(std::string_view text);

    std::filesystem::path _path;
    std::filesystem::path _keptAside;
    Value::Dictionary _values;
    bool _changed = false;
    std::error_code _lastFailure;
};

} // namespace engine
