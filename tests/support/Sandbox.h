#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <atomic>
#include <deque>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace test {

// In seconds
inline constexpr int kHour = 3600;
inline constexpr int kDay = 24 * kHour;

std::filesystem::path buildFolder();
std::filesystem::path resourceFolder();

class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Stands still until it is moved. It also puts the process into the UTC time zone.
class ManualClock final : public engine::Clock {
public:
    static constexpr std::int64_t kStart = 1'773'144'000; // 2026-03-10 12:00 UTC

    ManualClock();

    std::int64_t epochMilliseconds() const override { return _microseconds / 1000; }
    void set(std::int64_t epochSeconds) { _microseconds = epochSeconds * 1'000'000; }
    void advance(double seconds);

    static void setTimeZone(const char* zone);

private:
    std::atomic<std::int64_t> _microseconds = kStart * 1'000'000;
};

class SeededRandom final : public engine::Random {
public:
    explicit SeededRandom(std::uint32_t seed = 1) : _generator(seed) {}

    void reseed(std::uint32_t seed) { _generator.seed(seed); }
    // The next rolls give these values before the generator takes over again.
    void force(std::initializer_list<std::uint32_t> values) { _forced.insert(_forced.end(), values); }

    std::uint32_t next() override;
    std::uint32_t seed() override { return static_cast<std::uint32_t>(_generator()); }

private:
    std::mt19937 _generator;
    std::deque<std::uint32_t> _forced;
};

// Collects the log, and fails the test for every assertion that the test has not taken out with `take`.
class LogWatch {
public:
    LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;
    ~LogWatch();

    // Removes the lines that contain `text`, and says how many there were.
    std::size_t take(std::string_view text);
    // The first assertion that has not been taken out, or the empty text.
    std::string firstAssertion();

private:
    struct Line {
        engine::log::Level level;
        std::string text;
    };

    std::mutex _mutex;
    std::vector<Line> _lines;
    engine::log::Sink _previous;
};

// What outlasts a run of the game: the device's storage, its clock and its luck.
struct Sandbox {
    LogWatch log;
    TemporaryFolder folder;
    ManualClock clock;
    SeededRandom random;
};

} // namespace test
