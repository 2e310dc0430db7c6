/*
 * Checks the rules of the town through the public calls of DataManager: prices, levels, workers,
 * income and what remains of a dismantled tower. A test builds a small town, moves the clock or
 * fixes the random numbers where a rule depends on them, and compares exact values. Most expected
 * numbers follow from calls made earlier in the same test, so changing one call shifts the results
 * below it.
 */
#include "tests/state/StateFixture.h"

namespace test {
namespace {

using Town = StateFixture;

TEST_F(Town, PopulationNeededGrowsWithTheLevel)
{
    const std::pair<int, int> cases[] = {{1, 10},  {2, 120},  {3, 130},   {4, 140},   {5, 200},  {8, 260},
                                         {9, 370}, {10, 400}, {20, 1100}, {30, 2500}, {50, 6600}};
    for (const auto& [lv, needed] : cases) {
        game().setCurrentLv(lv);
        EXPECT_EQ(game().getNextLvPopulation(), needed) << lv;
    }
}

TEST_F(Town, AFullBarRaisesTheLevelAndEachLevelHasOneBonus)
{
    game().setCurrentLv(5);
    game().setReceiveLvupBonus(4);
    game().addPopulation(199);
    // Level 5 needs 200 people, so 199 give 99.5 percent, which is rounded down: the bar shows 100
    // only when the level can really be raised.
    EXPECT_EQ(game().getPopulationPer(), 99);
    EXPECT_FALSE(game().canLvup());
    game().addPopulation(1);
    EXPECT_TRUE(game().canLvup());
    // Added to the 200 already there, this would overflow an int, so the sum has to be limited.
    game().addPopulation(INT_MAX);
    EXPECT_EQ(game().getPopulationPer(), 100);

    game().lvup();
    EXPECT_EQ(game().getPopulation(), 0);
    // The bonuses up to level 4 are taken and the level is now 6, so two are open. The first call
    // takes that of level 5, the second that of level 6.
    game().receiveLvupBonus();
    EXPECT_TRUE(game().canReceiveLvupBonus());
    game().receiveLvupBonus();
    EXPECT_FALSE(game().canReceiveLvupBonus());
    EXPECT_EQ(game().getLvupBonusCoin(7), 700);
    EXPECT_EQ(game().getLvupBonusGold(7), 100);
}

TEST_F(Town, SpendingLeavesTheLifetimeTotalAndHasNoFloor)
{
    game().addCoin(30);
    game().subCoin(50);
    game().subGold(1);
    EXPECT_EQ(game().getCoin(), -20);
    EXPECT_EQ(game().getGold(), -1);
    // The total counts only what was added: 30, although the balance has dropped to -20.
    EXPECT_EQ(game().getAchievementValue(10), 30);
}

TEST_F(Town, LevelUpPricesAreExact)
{
    for (const auto& [lv, price] :
         {std::pair{1, 250}, {2, 276}, {3, 305}, {4, 338}, {5, 376}, {10, 650}, {999, INT_MAX}})
        EXPECT_EQ(game().getBuillLvupCoin(lv), price) << lv;

    const std::vector<int> oneOfEachRarity{0, 12, 39};
    addRabits({0, 12, 39});
    const std::pair<int, std::array<int, 3>> cases[] = {
        {1, {250, 330, 350}}, {2, {276, 366, 388}}, {10, {650, 891, 951}}};
    for (const auto& [lv, prices] : cases) {
        for (int rarity = 0; const int no : oneOfEachRarity) {
            // Levels only go up, so the cases must be in rising order: no step for level 1, one
            // for level 2, then eight more for level 10.
            repeat(lv - game().getRabit(no).lv, [no] { game().lvupRabit(no); });
            EXPECT_EQ(game().getRabitLvupCoin(no), prices[rarity++]) << lv;
        }
    }
}

TEST_F(Town, ATowerKeepsItselfWhenMovedAndItsRecordsWhenDismantled)
{
    EXPECT_EQ(game().getBuildPrice(), 0);
    game().setBuilding(4, 12);
    EXPECT_EQ(game().setBuilding(7, 13), 2);
    EXPECT_EQ(game().getBuildPrice(), 200);
    EXPECT_EQ(game().lvupBuill(12), 3);
    game().addCarrot(200);
    // Two upgrades lead from grade 0 to the top grade 2 and cost 130 carrots together. The third
    // call changes nothing and costs nothing, which leaves 70 of the 200.
    repeat(3, [] { game().upgradeBuill(12); });
    EXPECT_EQ(game().getCarrot(), 70);
    game().addRabit(3);
    game().setWorker(12, 0, 3);
    game().setBuildingDirection(true, 12);

    // One number for each site that becomes empty. 6 gives background -7 to site 12, and 7 wraps
    // round to -1 for site 76.
    random.force({6, 7});
    game().transferBuilding(12, 76);
    EXPECT_EQ(game().getBuilding(76), (BuillStruct{2, 4, 2, 76, 1, ManualClock::kStart, {3, -1, -1}}));
    EXPECT_EQ(game().getBuilding(12), BuillStruct{});
    game().deleteBuilding(76);
    EXPECT_EQ(game().getBgNo(12), -7);
    EXPECT_EQ(game().getBgNo(76), -1);

    EXPECT_FALSE(game().isWorkerRabit(3));
    EXPECT_EQ(game().getTotalBuillLv(), 1);
    // Total levels peaked at 3, with one tower at level 2 and one at level 1. The achievement
    // keeps that peak although only 1 is left.
    EXPECT_EQ(game().getAchievementValue(2), 3);
    game().setBuilding(4, 0);
    EXPECT_TRUE(game().hasBuillType(4, 2));
    EXPECT_FALSE(game().hasBuillType(7, 1));
    // Type 4 counts for grades 0, 1 and 2 and type 7 for grade 0, which makes 4. The new tower of
    // type 4 starts at grade 0 again and takes nothing away.
    EXPECT_EQ(game().getHasBuillTypeNum(), 4);
}

TEST_F(Town, AnEmptySiteCannotBeChangedAndPaysNothing)
{
    game().addRabit(1);
    const auto before = game().getSaveData();
    game().lvupBuill(5);
    game().upgradeBuill(5);
    game().receiveIncome(5);
    game().setBuildingDirection(true, 5);
    game().setWorker(5, 0, 1);
    EXPECT_EQ(game().getSaveData(), before);
    EXPECT_EQ(game().getIncome(5), 0);
    // An empty site still answers with the cap of grade 0, so a caller cannot tell from this value
    // whether a tower stands there.
    EXPECT_EQ(game().getMaxIncome(5), 1000);
}

TEST_F(Town, WorkersFillSlots)
{
    addRabits({5, 4, 3, 2, 1});
    game().setBuilding(0, 20);
    game().setBuilding(0, 10);
    game().setWorker(10, -1, 5);
    // Slot -1 means the first free one. Tower 20 takes 2, 3 and 4, then has no slot left for 1.
    // Placing a worker does not ask whether the grade has opened the slot.
    for (const int no : {2, 3, 4, 1})
        game().setWorker(20, -1, no);
    EXPECT_THAT(numbersOf(game().getWorkerRabits(20)), ElementsAre(2, 3, 4));
    EXPECT_THAT(numbersOf(game().getWorkerRabits()), ElementsAre(4, 3, 2, 5));

    // Rabbit 1 takes slot 1 from rabbit 3. Once 4 is removed as well, 3 and 4 are idle, and they
    // are listed in the order in which they were added.
    game().setWorker(20, 1, 1);
    game().removeWorker(4);
    EXPECT_THAT(numbersOf(game().getNonWorkerRabits()), ElementsAre(4, 3));
    EXPECT_EQ(game().getWorkingBuillStruct(1).pos, 20);
    EXPECT_FALSE(game().isWorkerRabit(kNone));
    EXPECT_TRUE(DataManager::workAsc(game().getRabit(4), game().getRabit(5)));
    EXPECT_FALSE(DataManager::workAsc(game().getRabit(4), game().getRabit(3)));
    EXPECT_TRUE(DataManager::workerAsk(game().getBuilding(10), game().getBuilding(20)));

    EXPECT_THAT(game().getEmptySlotBuillStruct(), IsEmpty()) << "grade 0 opens only the first slot";
    game().upgradeBuill(10);
    game().upgradeBuill(20);
    // Grade 1 opens a second slot. Tower 10 has only rabbit 5, so one is empty; tower 20 has 2 and
    // 1 in its open slots, and its free third slot is still closed.
    EXPECT_THAT(game().getEmptySlotBuillStruct(), ElementsAre(game().getBuilding(10)));
}

TEST_F(Town, AWorkerOfTheTowersTypeEarnsTwiceTheBonus)
{
    addRabits({0, 1, 2, 3});
    game().setBuilding(0, 0);
    game().setWorker(0, 0, 0);
    EXPECT_EQ(game().getTotalCoinPerHour(0), 40);
    for (int slot = 0; slot < kWorkerSlots; ++slot)
        game().setWorker(0, slot, slot + 1);
    // The tower earns 20 and a worker adds 10, or 20 if it is of the tower's type. Rabbit 0 alone
    // gives 20 + 20; the three others, the first of which replaces it, give 20 + 30.
    EXPECT_EQ(game().getTotalCoinPerHour(0), 50);
}

TEST_F(Town, IncomeFillsToTheCapWhateverTheClockDoes)
{
    game().setBuilding(0, 0);
    repeat(9, [] { game().lvupBuill(0); });
    struct Case {
        EpochSeconds elapsed;
        int income, percent, secondsToFull;
        bool collectable;
    };
    // At level 10 the tower earns 200 an hour, so the cap of 1000 is reached after 18000 seconds.
    // Fractions are dropped: 17999 seconds give 999. An income of 100 cannot be collected yet, 101
    // can. If the clock is set back a day, the income is 0 and that day is added to the wait.
    const Case cases[] = {
        {0, 0, 0, 18000, false},
        {1800, 100, 10, 16200, false},
        {1818, 101, 10, 16182, true},
        {17999, 999, 99, 1, true},
        {18000, 1000, 100, 0, true},
        {200'000'000'000, 1000, 100, 0, true},
        {-kDay, 0, 0, kDay + 18000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        clock.set(ManualClock::kStart + c.elapsed);
        EXPECT_EQ(game().getIncome(0), c.income);
        EXPECT_EQ(game().getIncomePer(0), c.percent);
        EXPECT_EQ(game().getMaxIncomeTime(), c.secondsToFull);
        EXPECT_EQ(game().canReceiveIncome(0), c.collectable);
        EXPECT_EQ(game().isMaxIncome(0), c.income == 1000);
    }

    clock.set(ManualClock::kStart + std::int64_t{100} * kDay);
    // Even 200 an hour would bring 480000 in a hundred days, well above both caps, so each upgrade
    // shows its new cap at once.
    for (const int cap : {5000, 25000}) {
        game().upgradeBuill(0);
        EXPECT_EQ(game().getIncome(0), cap);
    }
    game().receiveIncome(0);
    EXPECT_EQ(game().getIncome(0), 0);
}

TEST_F(Town, CallersMistakesAreReportedAndChangeNothing)
{
    // The second 7 is a duplicate and 40 is past the last rabbit, so one rabbit remains and each
    // mistake is reported once.
    addRabits({7, 7, 40});
    EXPECT_EQ(game().getRabitNum(), 1);
    EXPECT_EQ(game().getBuillDataStruct(12).no, kNone);
    EXPECT_EQ(game().getStoryFileKey("_story_31_%s.plist"), 31);
    EXPECT_FALSE(game().isShowStoryFile("other"));
    EXPECT_EQ(game().addItemNum(3, 1), 0);
    for (const char* report :
         {"Duplicate rabit", "notfound rabit data", "notfound buill data 12", "file other not found"})
        EXPECT_EQ(log.take(report), 1) << report;
}

} // namespace
} // namespace test
