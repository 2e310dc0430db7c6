/*
 * Checks the rules by which the game moves on with time and play: timers, daily missions,
 * achievements, the login card, the fever and the visitors. Tests bring the game into a state
 * through its own calls, then step the clock or a counter to just before a limit and just past it.
 * Time passes only by `clock.advance`, and a forced roll fixes a wait that is otherwise random.
 */
#include "tests/state/StateFixture.h"

namespace test {
namespace {

using Progress = StateFixture;

TEST_F(Progress, TimersAreDueOnlyAfterTheirLastSecond)
{
    endTutorial();
    struct Case {
        void (DataManager::*restart)();
        bool (DataManager::*isDue)() const;
        int shortest, longest;
    };
    // Waits are in seconds, both ends included; the last two timers have a fixed wait.
    const Case cases[] = {
        {&DataManager::resetRelationshipTime, &DataManager::canSpawnRelationship, 60, 179},
        {&DataManager::receiveNewsPapar, &DataManager::canReceiveNewsPapar, 60, 359},
        {&DataManager::receiveBox, &DataManager::canReceiveBox, 60, 359},
        {&DataManager::resetInterstitial, &DataManager::isShowInterstitial, 300, 300},
        {&DataManager::resetMovie, &DataManager::isShowMovie, 300, 300},
    };
    for (const Case& c : cases) {
        // 600 is a multiple of both spans, 120 and 300, and so gives the shortest wait. 599 leaves
        // the largest remainder: 60 + 119 = 179 and 60 + 299 = 359.
        for (const auto& [roll, wait] : {std::pair{600U, c.shortest}, {599U, c.longest}}) {
            random.force({roll});
            (game().*c.restart)();
            clock.advance(wait);
            EXPECT_FALSE((game().*c.isDue)()) << wait;
            clock.advance(1);
            EXPECT_TRUE((game().*c.isDue)()) << wait;
        }
    }
}

TEST_F(Progress, HeartsComeAtOnceEarlyInTheTutorial)
{
    // Step 20 is the last at which hearts come at once; after one more, a single second is not
    // enough.
    repeat(20, [] { game().incTutorialState(); });
    for (const bool atOnce : {true, false}) {
        game().resetRelationshipTime();
        clock.advance(1);
        EXPECT_EQ(game().canSpawnRelationship(), atOnce);
        game().incTutorialState();
    }
}

TEST_F(Progress, DailyMissionsStartAgainAtUtcMidnight)
{
    repeat(3, [] { game().addDailyMissionValue(kMissionBox); });
    game().setReceivedDailyMission(kMissionBox, 1);
    // The clock starts at noon UTC, so this is the last second of the day.
    clock.advance(12 * kHour - 1);
    EXPECT_EQ(game().getDailyMissionName(kMissionBox), "date_20260310_5");
    // Three boxes make 150 percent, so the goal is two and the percentage is not capped.
    EXPECT_EQ(game().getDailyMissionPercent(kMissionBox), 150);
    EXPECT_EQ(game().getReceivedDailyMission(kMissionBox), 1);
    // Taking a reward counts towards a mission of its own.
    EXPECT_EQ(game().getDailyMissionValue(kMissionRewards), 1);

    clock.advance(1);
    EXPECT_EQ(game().getDailyMissionValue(kMissionBox), 0);
    EXPECT_EQ(game().getReceivedDailyMission(kMissionBox), 0);
    EXPECT_EQ(game().getDailyMissionDate(), 20260311);
}

TEST_F(Progress, EachAchievementMeasuresItsOwnTotal)
{
    buildMiddlingTown();
    // Each count differs from the others, and so do all the expected totals, so an achievement
    // that reads another's total is noticed.
    for (const auto& [mission, times] :
         {std::pair{kMissionTap, 13}, {kMissionIncome, 6}, {kMissionBox, 7}, {kMissionNews, 8}})
        for (int i = 0; i < times; ++i)
            game().addDailyMissionValue(mission);
    repeat(2, [] { game().receiveLoginBonus(); });
    repeat(3, [] { game().startFeverTime(); });
    game().cheatRelationship49();
    game().addRelationship(24);

    std::vector<BigInt> values;
    // The loop goes one past the last type, which must give 0.
    for (int type = 0; type <= kAchievementCount; ++type)
        values.push_back(game().getAchievementValue(type));
    EXPECT_THAT(values, ElementsAre(13, 20, 27, 12, 2, 6, 491, 3, 5, 10, 50'000, 7, 8, 1, 0));
}

TEST_F(Progress, AnAchievementPaysAtEachGoalUntilItIsComplete)
{
    constexpr int kCoins = 10;
    game().addCoin(9'999);
    EXPECT_FALSE(game().hasAchievementReward());
    game().addCoin(1);
    EXPECT_TRUE(game().hasAchievementReward());
    game().setAchievementLv(kCoins, 1);
    EXPECT_FALSE(game().hasAchievementReward());
    // The goal grows tenfold with each level, from 10,000 at level 0: 10,000 coins are 10 percent
    // of the 100,000 at level 1.
    EXPECT_EQ(game().getAchievementPercent(kCoins), 10);

    game().addCoin(powerOfTen(30));
    game().setAchievementLv(kCoins, 4);
    EXPECT_EQ(game().getAchievementGoal(kCoins), 100'000'000);
    EXPECT_TRUE(game().hasAchievementReward());
    // Level 5 is past the last goal, so even this many coins earn nothing more.
    game().setAchievementLv(kCoins, 5);
    EXPECT_FALSE(game().hasAchievementReward());
}

TEST_F(Progress, TheLoginCardTakesOneStampADayAndForgivesMissedDays)
{
    std::vector<int> gold;
    // The nine days away cost nothing: the third prize follows the second as if no day had been
    // missed. After the fifth prize, 200, the card begins again at 30.
    for (const int daysAway : {1, 1, 9, 1, 1, 1, 1}) {
        clock.advance(daysAway * kDay);
        ASSERT_TRUE(game().canReceiveLoginBonus());
        const int day = game().getLoginBonusDay();
        gold.push_back(game().getLoginBonusGoldNum(day));
        game().receiveLoginBonus();
        EXPECT_FALSE(game().canReceiveLoginBonus());
        EXPECT_EQ(game().getLoginBonusDay(), day + 1);
    }
    EXPECT_THAT(gold, ElementsAre(30, 30, 50, 50, 200, 30, 30));
}

TEST_F(Progress, TheFeverDrainsAndRechargesFromItsLastFrame)
{
    // Whether the fever is on, the seconds left of it or of the recharge, and the gauge in
    // percent.
    const auto gauge = [] { return std::tuple(game().isFeverTime(), game().getWaitFeverTime(), game().getFeverPer()); };
    game().startFeverTime();
    EXPECT_EQ(gauge(), std::tuple(true, 10, 100));
    game().subFeverTime(7.5f);
    EXPECT_EQ(gauge(), std::tuple(true, 2.5, 25));
    clock.advance(10);
    // This takes more than the 2.5 seconds left and ends the fever. The full 3600 seconds of
    // recharge count from now, not from the start ten seconds ago.
    game().subFeverTime(2.6f);
    EXPECT_EQ(gauge(), std::tuple(false, 3600, 0));
    EXPECT_EQ(game().getWaitFreeTime(), 10);
    // A clock set back lengthens the wait, but the gauge stops at 0.
    clock.advance(-900);
    EXPECT_EQ(gauge(), std::tuple(false, 4500, 0));
    // Now 900 seconds after the end: 900 of 3600 is 25 percent.
    clock.advance(1800);
    EXPECT_EQ(gauge(), std::tuple(false, 2700, 25));
    clock.advance(2701);
    EXPECT_EQ(gauge(), std::tuple(false, 0, 100));
}

TEST_F(Progress, VisitorsJoinOneAfterAnother)
{
    // Lets in whoever may join until nobody is left, as one visitor's arrival can clear the way
    // for the next.
    const auto joiners = [] {
        std::vector<int> joined;
        for (int id = game().canSpwnFriend(); id != kNone; id = game().canSpwnFriend()) {
            game().setFriend(id);
            joined.push_back(id);
        }
        return joined;
    };
    const auto tap = [] { game().addDailyMissionValue(kMissionTap); };
    const auto fever = [] { game().startFeverTime(); };

    // None of this counts before the visitor who introduces the next one has joined.
    repeat(3000, tap);
    repeat(20, fever);
    game().setCurrentLv(30);
    addRabitRange(0, 14);
    for (int site = 0; site < 6; ++site)
        game().setBuilding(site, site);
    // Six sites are too few for the first visitor, who holds up all the others.
    EXPECT_THAT(joiners(), IsEmpty());

    for (int site = 6; site < 9; ++site)
        game().setBuilding(site, site);
    EXPECT_THAT(joiners(), ElementsAre(3, 5, 4, 9, 10));

    // The 3000 taps from before do not help: the count starts when the visitor before has joined.
    repeat(2999, tap);
    EXPECT_THAT(joiners(), IsEmpty());
    tap();
    EXPECT_THAT(joiners(), ElementsAre(7));
    repeat(19, fever);
    EXPECT_THAT(joiners(), IsEmpty());
    fever();
    game().cheatAllMail();
    EXPECT_THAT(joiners(), ElementsAre(8, 11));
    // 0 and 1 were friends without joining here.
    EXPECT_THAT(game().getFriends(), ElementsAre(0, 1, 3, 4, 5, 7, 8, 9, 10, 11));
}

} // namespace
} // namespace test
