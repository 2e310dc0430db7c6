#include "bench/DrawnGame.h"
#include "bench/Timings.h"
#include "tests/towns/Towns.h"
#include "town/Field.h"
#include "town/Main.h"

namespace bench {
namespace {
using namespace tamro;

constexpr int kWalkers = 50;
constexpr int kFramesToFill = 300; // by then the walkers are spread along their ways

// The full town in a fever: 30 towers, 40 workers, all visitors, the walkers, and flying coins.
void measureFever(benchmark::State& state, void (DrawnGame::*frame)())
{
    DrawnGame game(test::buildFullTown);
    const auto keepBusy = [&game] {
        game.keepFever();
        game.keepWalkers(kWalkers);
    };
    for (int i = 0; i < kFramesToFill; ++i) {
        keepBusy();
        game.listFrame();
    }

    Timings frames;
    for ([[maybe_unused]] auto iteration : state) {
        keepBusy();
        state.SetIterationTime(frames.measure([&] { (game.*frame)(); }).count());
    }
    state.counters["median_ms"] = frames.medianMs();
    state.counters["p99_ms"] = frames.percentileMs(99);
    state.counters["quads"] = static_cast<double>(game.list().quads().size());
    state.counters["batches"] = static_cast<double>(game.list().batches().size());
}

void updateAndDrawList(benchmark::State& state)
{
    measureFever(state, &DrawnGame::listFrame);
}
BENCHMARK(updateAndDrawList)->Apply(selfTimed<3000>);

void wholeFrame(benchmark::State& state)
{
    measureFever(state, &DrawnGame::drawFrame);
}
BENCHMARK(wholeFrame)->Apply(selfTimed<1200>);

// Update and draw list. The walkers' cost is what they add to the same town without them.
void tenTimesTheWalkers(benchmark::State& state)
{
    DrawnGame game(test::buildFullTown);
    const auto medianWith = [&game](int walkers) {
        constexpr int kFrames = 2000;
        Timings frames;
        for (int i = -kFramesToFill; i < kFrames; ++i) {
            game.keepWalkers(walkers);
            if (i < 0)
                game.listFrame();
            else
                frames.measure([&] { game.listFrame(); });
        }
        return frames.medianMs();
    };
    for ([[maybe_unused]] auto iteration : state) {
        const double none = medianWith(0);
        const double few = medianWith(kWalkers) - none;
        const double many = medianWith(10 * kWalkers) - none;
        state.SetIterationTime(many / 1000);
        state.counters["with_50_ms"] = few;
        state.counters["with_500_ms"] = many;
        state.counters["times"] = many / few;
    }
}
BENCHMARK(tenTimesTheWalkers)->Apply(selfTimed<1>);

// A whole tap: the mission's count, the sound, choosing a tower and making the walker.
void makingAWalker(benchmark::State& state)
{
    DrawnGame game(test::buildFullTown);
    Timings taps;
    for ([[maybe_unused]] auto iteration : state) {
        state.SetIterationTime(taps.measure([] { Main::running()->Lianji(); }).count());
        game.wait(0.1f);
    }
    state.counters["first_ms"] = taps.firstMs();
    state.counters["median_ms"] = taps.medianMs();
}
BENCHMARK(makingAWalker)->Apply(selfTimed<1000>);

} // namespace
} // namespace bench
