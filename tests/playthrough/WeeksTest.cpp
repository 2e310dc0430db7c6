/*
 * Plays two weeks of three visits a day through the touch interface and then checks how far the
 * town has grown. A visit moves the clock only while the game is in the background, then does the
 * chores that Mayor offers. Each day ends with the login stamp, the missions, the draws and a
 * restart that must find the same state.
 */
#include "tests/player/Rules.h"
#include "tests/player/TutorialWalk.h"
#include "tests/playthrough/Mayor.h"
#include "tests/towns/QuickKeys.h"

#include <gmock/gmock.h>

namespace test {
namespace {
using namespace tamro;

constexpr int kDays = 14;
constexpr std::array kVisitingHours{7, 13, 20};

// Bases are built in this order, so QuickKeys is in place before Mayor and outlives it.
class Weeks : public testing::Test, QuickKeys, public Mayor {
protected:
    // The game was left open, and the player looks in again.
    void returnAt(std::int64_t time)
    {
        runtime().enterBackground();
        ASSERT_GT(time, clock.epochSeconds());
        clock.set(time);
        runtime().enterForeground();
        hurry(2);
    }

    void visit()
    {
        constexpr int kGlances = 3;
        constexpr int kBetweenGlances = 400; // long enough for every gift, heart and look for a letter

        collectIncome();
        playFever();
        for (int glance = 0; glance < kGlances; ++glance) {
            returnAt(clock.epochSeconds() + kBetweenGlances);
            takeRewards();
            petRabbits();
        }
        buildTower();
        // The list is read after buildTower(), so a new tower joins the rotation at once. Visits
        // take the towers in turn: with 3 towers, visit count 5 picks index 2.
        const std::vector<BuillStruct> towers = dataManager().getAllBuillStruct();
        tendTower(towers.at(_visits++ % towers.size()).pos);
        trainRabbit();
    }

private:
    std::size_t _visits = 0;
};

TEST_F(Weeks, ADiligentPlayerGrowsATownByTouchesAlone)
{
    start();
    playStory(*this);
    playTutorial(*this);

    std::vector<BigInt> stamps;
    for (int day = 1; day <= kDays; ++day) {
        SCOPED_TRACE(fmt::format("day {}", day));
        // Day 1 begins 12 hours after kStart and each later day 24 hours after the last, so the
        // first visit comes 19 hours after kStart.
        const std::int64_t midnight = ManualClock::kStart + (24 * day - 12) * std::int64_t{kHour};
        for (const int hour : kVisitingHours) {
            returnAt(midnight + std::int64_t{hour} * kHour);
            visit();
        }
        stamps.push_back(stampLoginCard());
        claimMissions();
        callRabbits();

        hurry(2);
        checkState();
        checkTown(*this);
        restartAndCompare(*this);
    }

    DataManager& game = dataManager();
    // The stamps repeat every five days, and 14 days make two rounds and four days of a third.
    EXPECT_THAT(stamps, testing::ElementsAre(30, 30, 50, 50, 200, 30, 30, 50, 50, 200, 30, 30, 50, 50));
    EXPECT_GE(game.getCurrentLv(), 15);
    EXPECT_GE(game.getBuillNum(), 15);
    EXPECT_GE(game.getWorkerRabits().size(), 12U);
    EXPECT_GT(game.getTotalBuillLv(), 3 * game.getBuillNum());
    EXPECT_GT(game.getTotalRabitLv(), 2 * game.getRabitNum());
    EXPECT_GT(std::ranges::max(game.getAllBuillStruct(), DataManager::buillStarAsc).rarity, 0);
    EXPECT_GT(game.getMailTotalNum(), 0);
    EXPECT_GE(game.getFriendNum(), 5);
    EXPECT_GT(freeDrawsUsed, 0);
    EXPECT_GT(dailyMissionsClaimed, 5 * kDays);
}

} // namespace
} // namespace test
