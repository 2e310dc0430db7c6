// The values of a save, one "key=value" a line: whatever they hold, what is read stays within the rules' bounds,
// reads back unchanged once written, and the rules can work on it.
#include "state/DataManager.h"
#include "state/SaveFormat.h"
#include "state/SaveStore.h"
#include "tests/fuzz/Fuzz.h"
#include "tests/fuzz/SaveChecks.h"

namespace {
using namespace tamro;
using namespace fuzz;

// Each is only asked: a fault here is an overflow, a bad index or a loop that the sanitizers or the time-out catch.
void askTheRules(DataManager& data)
{
    for (const BuillStruct& buill : data.getAllBuillStruct()) {
        const int site = buill.pos;
        require(data.getIncome(site) >= 0 && data.getIncome(site) <= data.getMaxIncome(site), "the income of {}", site);
        require(data.getMaxIncomeTime(site) >= 0, "the time to fill site {}", site);
        data.getIncomePer(site);
        data.getWorkerRabits(site);
        data.getWorkerNum(site);
        (void)DataManager::getBuillLvupCoin(buill.lv);
        (void)DataManager::getBuillUpgradeCarrot(buill.rarity);
    }
    for (const RabitStruct& rabit : data.getRabits()) {
        data.getRabitLvupCoin(rabit.no);
        data.getLvLimit(rabit);
        data.getRabitNewsBonus(rabit.no);
        data.getRabitSpecialBonus(rabit.no);
        data.getWorkingBuillStruct(rabit.no);
        DataManager::getHertNo(rabit.relationship);
    }
    for (int mission = 0; mission < kDailyMissionCount; ++mission)
        data.getDailyMissionPercent(mission);
    for (int type = 0; type < kAchievementCount; ++type)
        data.getAchievementPercent(type);
    data.hasAchievementReward();
    data.getMaxIncomeTime();
    data.getBuildPrice();
    data.getTotalBuillLv();
    data.getHasBuillTypeNum();
    data.getTotalRabitLv();
    data.getRabitLvupReward();
    data.getNonWorkerRabits();
    data.getEmptySlotBuillStruct();
    data.getGachaPointPer();
    data.isNormalGachaCompleted();
    data.getTotalRelationShip();
    data.getMaxRelationShipNum();
    data.getMailTotalNum();
    data.canSpawnRelationship();
    data.getNewsBonus();
    data.getSpecialBonus();
    data.canReceiveNewsPapar();
    data.canReceiveBox();
    data.isShowInterstitial();
    data.isShowMovie();
    data.canReceiveLoginBonus();
    data.getWaitFeverTime();
    data.getWaitFreeTime();
    data.getFeverPer();
    data.getFriendNum();
    data.canSpwnFriend();
    data.getNextLvPopulation();
    data.getPopulationPer();
    data.getPickupIndex();
    data.getLoginBonusDay();
    if (data.canReceiveMail())
        data.receiveMail();
}

struct World : StateWorld {
    // Every write here is of the whole state.
    SaveStore store{DataManager::getDbPath(), [] { return std::vector<keyValue>{}; }};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static World world;
    world.random.reset();

    const saveFormat::Loaded loaded = saveFormat::read(rowsOf(textOf(data, size)), kToday);
    checkBounds(loaded.state);
    const std::vector<keyValue> written = saveFormat::write(loaded.state, kToday);
    const saveFormat::Loaded again = saveFormat::read(rowsOf(written), kToday);
    require(!again.repaired && again.missing.empty(), "what was read needs repairs once written");
    require(saveFormat::write(again.state, kToday) == written, "what was read changes once written");

    // The save that the game finds at its next start.
    if (!world.store.read() || !world.store.write(written))
        std::abort();
    dataManager().load();
    require(dataManager().getSaveData() == written, "the game loads another state than was saved");
    askTheRules(dataManager());
    return 0;
}
