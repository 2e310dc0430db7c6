#include "bench/Timings.h"
#include "state/SaveStore.h"
#include "state/Sqlite.h"
#include "tests/player/Player.h"
#include "tests/towns/Towns.h"

namespace bench {
namespace {
using namespace tamro;

void openAndCommitOneRow(const std::filesystem::path& file, int value)
{
    sql::Connection db(file, SaveStore::password());
    sql::Transaction transaction(db);
    sql::Statement(db, "UPDATE params set value = ? where rowid = 1").run({std::to_string(value)});
    transaction.commit();
}

// Before each save, the purses and every tower have changed. The bare cost is taken on a copy of the same file.
void wholeSave(benchmark::State& state)
{
    test::Player player;
    player.start(test::buildFullTown);
    DataManager& game = dataManager();
    game.save();
    const std::filesystem::path copy = player.folder.path() / "copy.sqlite";
    std::filesystem::copy_file(DataManager::getDbPath(), copy);

    Timings saves;
    Timings bare;
    int round = 0;
    for ([[maybe_unused]] auto iteration : state) {
        player.clock.advance(3600);
        game.addCoin(++round);
        game.addCarrot(1);
        for (const BuillStruct& tower : game.getAllBuillStruct())
            game.receiveIncome(tower.pos);
        state.SetIterationTime(saves.measure([&] { game.save(); }).count());
        bare.measure([&] { openAndCommitOneRow(copy, round); });
    }
    state.counters["median_ms"] = saves.medianMs();
    state.counters["bare_ms"] = bare.medianMs();
    state.counters["times"] = saves.medianMs() / bare.medianMs();
}
BENCHMARK(wholeSave)->Apply(selfTimed<30>);

// What saving a few seconds after a change costs the frame that it falls in, in the full town: a frame between looks
// for a change, a look that finds none, and a look that finds and writes what a tap changes.
void savingChanges(benchmark::State& state)
{
    constexpr int kFramesBetweenLooks = 1000;
    test::Player player;
    player.start(test::buildFullTown);
    DataManager& game = dataManager();
    const auto look = [&] {
        player.clock.advance(DataManager::kSaveEvery);
        return timeOf([&] { game.saveChanges(); });
    };
    look();

    Timings betweenLooks;
    Timings unchanged;
    Timings changed;
    for ([[maybe_unused]] auto iteration : state) {
        betweenLooks.measure([&] {
            for (int frame = 0; frame < kFramesBetweenLooks; ++frame)
                game.saveChanges();
        });
        unchanged.add(look());
        game.addDailyMissionValue(kMissionTap);
        game.addCoin(1);
        state.SetIterationTime(changed.add(look()).count());
    }
    state.counters["frame_us"] = betweenLooks.medianMs() * 1000 / kFramesBetweenLooks;
    state.counters["look_ms"] = unchanged.medianMs();
    state.counters["look_p99_ms"] = unchanged.percentileMs(99);
    state.counters["save_ms"] = changed.medianMs();
    state.counters["save_p99_ms"] = changed.percentileMs(99);
}
BENCHMARK(savingChanges)->Apply(selfTimed<200>);

// What a save that meets another program's lock costs the frame that it falls in, in the full town: the first try,
// which waits for the lock a while, and the tries after it, which come soon and so must not wait.
void retriesAgainstALock(benchmark::State& state)
{
    test::Player player;
    player.start(test::buildFullTown);
    DataManager& game = dataManager();
    game.save();
    sql::Connection other(DataManager::getDbPath(), SaveStore::password());

    Timings first;
    Timings retries;
    for ([[maybe_unused]] auto iteration : state) {
        other.execute("BEGIN IMMEDIATE");
        game.addCoin(1);
        first.measure([&] { game.save(); });
        for (int retry = 0; retry < 5; ++retry) {
            player.clock.advance(DataManager::kSaveEvery);
            state.SetIterationTime(retries.measure([&] { game.saveChanges(); }).count());
        }
        other.execute("ROLLBACK");
        game.save(); // so that the next round's first try is a first try again
    }
    state.counters["first_ms"] = first.medianMs();
    state.counters["retry_ms"] = retries.medianMs();
    state.counters["retry_p99_ms"] = retries.percentileMs(99);
}
BENCHMARK(retriesAgainstALock)->Apply(selfTimed<20>);

} // namespace
} // namespace bench
