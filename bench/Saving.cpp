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

} // namespace
} // namespace bench
