#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

// Lines read "<function> [L:<line>]:-- <message>". Arguments are not formatted for a level that is switched off.
#define ENGINE_LOG(level, ...)                                                                                         \
    do {                                                                                                               \
        if (::engine::log::enabled(level))                                                                             \
            ::engine::log::write(level, __PRETTY_FUNCTION__, __LINE__, ::fmt::format(__VA_ARGS__));                    \
    } while (false)

#define LOG_DEBUG(...) ENGINE_LOG(::engine::log::Level::Debug, __VA_ARGS__)
#define LOG_WARNING(...) ENGINE_LOG(::engine::log::Level::Warning, __VA_ARGS__)
#define LOG_ERROR(...) ENGINE_LOG(::engine::log::Level::Error, __VA_ARGS__)

// Reports something that a correct game never does, such as naming a picture that is missing. Each message is written
// once and the game carries on; a test in which it happens fails.
#define LOG_ASSERTION(...) ENGINE_LOG(::engine::log::Level::Assertion, __VA_ARGS__)

namespace engine::log {

enum class Level { Debug, Warning, Error, Assertion };

using Sink = std::function<void(Level level, const std::string& line)>;

void setVerbose(bool verbose);

// Sends lines to `sink` in place of the standard error stream, and returns the sink that it replaces.
Sink setSink(Sink sink);

bool enabled(Level level);

// May be called from any thread.
void write(Level level, std::string_view function, int line, std::string_view message);

} // namespace engine::log
