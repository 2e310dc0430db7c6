#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Events.h"
#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/net/HttpClient.h"
#include "services/Host.h"
#include "tests/towns/QuickKeys.h"

#include <fmt/core.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string_view>

// What the fuzzers share. Each one is a program of its own, which libFuzzer drives through LLVMFuzzerTestOneInput.
namespace fuzz {

// 2026-03-10 12:00 UTC
inline constexpr std::int64_t kNow = 1'773'144'000;
inline constexpr int kToday = 20260310;

inline std::string_view textOf(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

// A broken rule ends the run, and libFuzzer keeps the input that broke it.
template <class... Args>
void require(bool holds, fmt::format_string<Args...> rule, Args&&... args)
{
    if (holds)
        return;
    fmt::print(stderr, "broken: {}\n", fmt::format(rule, std::forward<Args>(args)...));
    std::abort();
}

// Silences the log, whose warnings about bad input would cost more than reading it. It also puts the process into
// the UTC time zone.
void quietLog();

class FixedClock final : public engine::Clock {
public:
    std::int64_t epochMilliseconds() const override { return seconds * 1000; }

    std::int64_t seconds = kNow;
};

// Starts again from the same seed for every input, so that a finding repeats.
class SeededRandom final : public engine::Random {
public:
    void reset() { _generator.seed(1); }

    std::uint32_t next() override { return static_cast<std::uint32_t>(_generator()); }
    std::uint32_t seed() override { return next(); }

private:
    std::mt19937 _generator;
};

// Answers at once, inside the request.
class FakeHttp final : public engine::HttpClient {
public:
    using Responder = std::function<engine::HttpResponse(const engine::HttpRequest&)>;

    explicit FakeHttp(Responder responder) : _respond(std::move(responder)) {}

    void fetch(engine::HttpRequest request, Callback callback) override { callback(_respond(request)); }

private:
    Responder _respond;
};

// Has none of the services that the game may call.
class FakeHost final : public tamro::Host {
public:
    std::string serverAddress() const override { return "http://server.test"; }
    void sendCommand(const std::string&) override {}
    std::optional<engine::Value> call(const std::string&, Returns, const engine::Value::List&) override
    {
        return std::nullopt;
    }
};

// An empty folder of its own, gone at the end of the run.
class Scratch {
public:
    Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch();

    const std::filesystem::path& path() const { return _path; }

    // Everything in it, as names and bytes.
    std::string listing() const;

private:
    std::filesystem::path _path;
};

// What the game's state needs to load and save, in a folder of its own.
struct StateWorld {
    StateWorld() { quietLog(); }

    test::QuickKeys quickKeys;
    Scratch folder;
    engine::Files files{folder.path(), folder.path()};
    FixedClock clock;
    SeededRandom random;
    engine::EventBus events;
};

} // namespace fuzz
