/*
 * Formats log lines and passes them to one process-wide output, which is created on first use. A
 * mutex guards the sink and the set of assertions already seen; the verbose flag is atomic because
 * `enabled` reads it without the lock.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace engine::log {
namespace {

struct Output {
    std::atomic<bool> verbose = false;
    std::mutex mutex;
    Sink sink;
    std::set<std::string, std::less<>> assertionsSeen;
};

Output& output()
{
    static Output instance;
    return instance;
}

} // namespace

void setVerbose(bool verbose)
{
    output().verbose = verbose;
}

Sink setSink(Sink sink)
{
    const std::scoped_lock lock(output().mutex);
    // A new sink starts afresh, so it also receives assertions that the previous one has had.
    output().assertionsSeen.clear();
    return std::exchange(output().sink, std::move(sink));
}

bool enabled(Level level)
{
    return level != Level::Debug || output().verbose;
}

void write(Level level, std::string_view function, int line, std::string_view message)
{
    Output& out = output();
    const std::scoped_lock lock(out.mutex);
    if (level == Level::Assertion && !out.assertionsSeen.emplace(message).second)
        return;

    const std::string text = fmt::format("{} [L:{}]:-- {}", function, line, message);
    // The sink runs with the mutex held, so it must not log or replace the sink itself.
    if (out.sink)
        out.sink(level, text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

} // namespace engine::log
