/*
 * Gives tests a folder, clock, random source and log that they control. The folder and the log
 * clean up in their destructors, while the time zone stays as last set.
 */
#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

namespace test {
namespace fs = std::filesystem;

fs::path buildFolder()
{
    return TAMRO_BUILD_DIR;
}

fs::path resourceFolder()
{
    return buildFolder() / "Resources";
}

TemporaryFolder::TemporaryFolder()
{
    // mkdtemp writes the final name over the X characters, so it needs a string of its own.
    std::string pattern = (fs::temp_directory_path() / "tamro-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    _path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    fs::remove_all(_path, ignored);
}

ManualClock::ManualClock()
{
    setTimeZone("UTC0");
}

void ManualClock::advance(double seconds)
{
    // Rounds to whole microseconds: a step of 1/60 second adds 16,667.
    _microseconds += std::llround(seconds * 1e6);
}

void ManualClock::setTimeZone(const char* zone)
{
    setenv("TZ", zone, 1);
    tzset();
}

std::uint32_t SeededRandom::next()
{
    // Forced values do not advance the generator, so its series goes on where it stopped.
    if (_forced.empty())
        return static_cast<std::uint32_t>(_generator());
    const std::uint32_t value = _forced.front();
    _forced.pop_front();
    return value;
}

LogWatch::LogWatch()
    : _previous(engine::log::setSink([this](engine::log::Level level, const std::string& text) {
          const std::scoped_lock lock(_mutex);
          _lines.push_back({level, text});
      }))
{}

LogWatch::~LogWatch()
{
    // The current sink captures this object, so the old one goes back first.
    engine::log::setSink(std::move(_previous));
    for (const Line& line : _lines) {
        if (line.level == engine::log::Level::Assertion)
            ADD_FAILURE() << line.text;
        else if (testing::Test::HasFailure())
            std::cerr << line.text << '\n';
    }
}

std::string LogWatch::firstAssertion()
{
    const std::scoped_lock lock(_mutex);
    const auto found = std::ranges::find(_lines, engine::log::Level::Assertion, &Line::level);
    return found == _lines.end() ? "" : found->text;
}

std::size_t LogWatch::take(std::string_view text)
{
    const std::scoped_lock lock(_mutex);
    return std::erase_if(_lines, [text](const Line& line) { return line.text.find(text) != std::string::npos; });
}

} // namespace test
