#include "bench/DrawnGame.h"
#include "bench/Timings.h"
#include "hud/UIHeader.h"
#include "hud/UILayer.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/Waiting.h"
#include "tests/towns/Towns.h"
#include "widgets/Tags.h"

#include <malloc.h>

#include <ctime>
#include <fstream>

namespace bench {
namespace {
using namespace tamro;
using namespace std::chrono_literals;

constexpr double kBytesPerMegabyte = 1e6;

// One of the kernel's figures for a process: "VmRSS" is its resident memory, and "VmHWM" the peak of that.
double megabytes(pid_t process, std::string_view figure)
{
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(figure))
            return std::stod(line.substr(figure.size() + 1)) * 1024 / kBytesPerMegabyte;
    }
    throw std::runtime_error("the process is gone");
}

// Of all its threads.
Seconds processorTime(pid_t process)
{
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &time) != 0)
        throw std::runtime_error("the process is gone");
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

std::vector<Node*> windowButtons(const DrawnGame& game)
{
    std::vector<Node*> buttons;
    for (const int tag :
         {TAG_RABIT_BTN, TAG_BUILD_BTN, TAG_LV_BTN, TAG_SETTING_BTN, TAG_MISSION_BTN, TAG_DAILY_MISSION_BTN})
        buttons.push_back(&game.tagged(tag));
    return buttons;
}

// A save of the full town for the real binary, and what is needed to play that binary blind.
class SavedTown {
public:
    SavedTown()
    {
        DrawnGame game(test::buildFullTown);
        dataManager().save();
        std::filesystem::copy(DataManager::getDbPath(), folder.path());
        for (Node* button : windowButtons(game))
            windowPlaces.push_back(game.placeOf(*button));
        tapPlace = game.placeOf(game.tagged(TAG_TAP_BTN));
        _probe = Director::get().pixelAt(tapPlace + kBesideTheRabbit);
        _probeColor = colorAtProbe(game.screenshot());
    }

    // Until the tap button is to be seen on the X server's screen.
    void waitUntilShowing(const test::ShippedGame& game) const
    {
        if (!test::eventually([&] { return colorAtProbe(game.screen.screenshot()) == _probeColor; }))
            throw std::runtime_error("the town did not show");
    }

    test::TemporaryFolder folder;
    std::vector<Vec2> windowPlaces;
    Vec2 tapPlace;

private:
    static constexpr Vec2 kBesideTheRabbit{-45, 10};

    Pixel colorAtProbe(const Image& image) const
    {
        return image.at(static_cast<int>(_probe.x), static_cast<int>(_probe.y));
    }

    Vec2 _probe;
    Pixel _probeColor;
};

void launchToTown(benchmark::State& state)
{
    const SavedTown town;
    for ([[maybe_unused]] auto iteration : state) {
        test::ShippedGame game(town.folder.path());
        std::this_thread::sleep_until(game.launchTime + 1.5s); // watching takes a core, and the splash lasts this long
        town.waitUntilShowing(game);
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - game.launchTime).count());
    }
}
BENCHMARK(launchToTown)->Apply(selfTimed<5>);

void peakMemory(benchmark::State& state)
{
    const SavedTown town;
    test::ShippedGame game(town.folder.path());
    for ([[maybe_unused]] auto iteration : state) {
        town.waitUntilShowing(game);
        game.wheel(Vec2{384, 512}, -20);
        for (const Vec2 place : town.windowPlaces) {
            for (int taps = 0; taps < 5; ++taps)
                game.click(town.tapPlace);
            game.click(place);
            std::this_thread::sleep_for(1.5s);
            game.press("Escape");
            std::this_thread::sleep_for(0.5s);
        }
    }
    state.counters["peak_MB"] = megabytes(game.process.id(), "VmHWM");
}
BENCHMARK(peakMemory)->Iterations(1)->Unit(benchmark::kSecond);

void minimised(benchmark::State& state)
{
    constexpr Seconds kWatched = 5s;
    const SavedTown town;
    test::ShippedGame game(town.folder.path());
    town.waitUntilShowing(game);
    game.minimise();
    std::this_thread::sleep_for(1s); // for the sound to fall silent and the last frame to end
    const Seconds before = processorTime(game.process.id());
    for ([[maybe_unused]] auto iteration : state)
        std::this_thread::sleep_for(kWatched);
    state.counters["percent_of_core"] = 100 * (processorTime(game.process.id()) - before) / kWatched;
}
BENCHMARK(minimised)->Iterations(1)->Unit(benchmark::kSecond);

// Taps for most of it, and looks into one window. Every frame is updated, but only one in a second is drawn.
void playAMinute(DrawnGame& game, std::size_t minute)
{
    constexpr int kSecondsOfTapping = 56;
    constexpr int kTapsPerSecond = 4;
    const Vec2 tapPlace = game.placeOf(game.tagged(TAG_TAP_BTN));
    game.keepFever();
    for (int tap = 0; tap < kSecondsOfTapping * kTapsPerSecond; ++tap) {
        game.tapAt(tapPlace, 1.0f / kTapsPerSecond);
        if (tap % kTapsPerSecond == 0)
            game.drawFrame();
    }
    game.back(1);
    const std::vector<Node*> buttons = windowButtons(game);
    game.tap(*buttons[minute % buttons.size()], 2);
    game.drawFrame();
    game.back(1);

    // These records are the test doubles', not the game's.
    game.audio().started.clear();
    game.host.commands.clear();
    game.host.calls.clear();
    game.log.take("");
}

// By the tenth minute every window has been seen, and the caches are full.
void memoryOverAnHour(benchmark::State& state)
{
    DrawnGame game(test::buildFullTown);
    const auto record = [&state](std::string_view when) {
        const auto heap = mallinfo2();
        state.counters[fmt::format("heap_MB_{}", when)] =
            static_cast<double>(heap.uordblks + heap.hblkhd) / kBytesPerMegabyte;
    };
    for ([[maybe_unused]] auto iteration : state) {
        for (std::size_t minute = 1; minute <= 60; ++minute) {
            playAMinute(game, minute);
            if (minute == 10 || minute == 30 || minute == 60)
                record(fmt::format("{}min", minute));
        }
    }
}
BENCHMARK(memoryOverAnHour)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace bench
