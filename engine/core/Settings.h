#pragma once

#include "engine/core/Service.h"
#include "engine/core/Value.h"

#include <filesystem>

namespace engine {

// The player's preferences, in one property list in the writable folder. Changes stay in memory until a flush or the
// end of the service. A damaged file is reported and reads as empty.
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

    // Replaces the file atomically if anything has changed. After a failure the next flush tries again.
    void flush();

private:
    Value valueOr(std::string_view key, const Value& fallback) const;

    std::filesystem::path _path;
    Value::Dictionary _values;
    bool _changed = false;
};

} // namespace engine
