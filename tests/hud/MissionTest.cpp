/*
 * Collects the rewards of achievements and daily missions from their windows and checks the rows,
 * the gold and what a restart brings back. Both kinds are fed by the same counting call. A daily
 * reward also waits for the time service's answer, so its tests hold the network to let a second
 * tap, a closed window or midnight come in between.
 */
#include "tests/hud/Hud.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using testing::Contains;
using testing::ElementsAre;

class Missions : public Hud {
protected:
    Node& row(int index) const { return named("mission_bg_" + std::to_string(index)); }
    // A row has its receive button only while a reward can be taken.
    bool offers(int index) const { return row(index).child("receive") != nullptr; }
    void receive(int index, float thenWait = kSettle) { tap(*row(index).child("receive"), thenWait); }
};

// 4,999 taps reach two levels, and the third needs 5,000. The count is cut and not rounded, so the
// row reads 4.99K and does not look complete one tap early. The two levels pay 600 gold together.
TEST_F(Missions, AnAchievementPaysOneLevelForEachTapAsFarAsItsCountReaches)
{
    startTown([] { count(kMissionTap, 4999); });
    tap("missionbtn");
    receive(0);
    receive(0);
    EXPECT_FALSE(offers(0));
    EXPECT_THAT(textsIn(row(0)), Contains("4.99K/5.00K"));
    EXPECT_EQ(picturesIn(row(0), "mission_trophy_s_1.png"), 2);
    EXPECT_EQ(picturesIn(named("scroll"), "mission_bg.png"), kAchievementCount);

    restart();
    EXPECT_EQ(game().getAchievementLv(0), 2);
    EXPECT_EQ(game().getGold(), kGold + 600);
}

TEST_F(Missions, TheLastLevelOfAnAchievementEarnsItsStamp)
{
    // The row's index in the achievement window, which is not the index of the mission that is
    // counted for it.
    constexpr int kNewspapers = 12;
    startTown([] {
        count(kMissionNews, 100);
        game().setAchievementLv(kNewspapers, 4);
    });
    tap("missionbtn");
    receive(kNewspapers);
    EXPECT_EQ(audio().timesStarted("se/daily_stamp.mp3"), 1);
    EXPECT_EQ(picturesIn(row(kNewspapers), "usa_stamp.png"), 1);
    EXPECT_EQ(picturesIn(row(kNewspapers), "mission_icon_3.png"), 1);
    // Only the title is left: a finished row shows no count and no goal.
    EXPECT_THAT(textsIn(row(kNewspapers)), ElementsAre(text("mission_12")));
}

TEST_F(Missions, SixDailyRewardsEarnTheSeventh)
{
    startTown([] {
        // Going 5 past the goal shows that a count is not capped: 20 are asked for, and the row
        // reads 25/20.
        for (int index = 1; index < kDailyMissionCount; ++index)
            count(index, DataManager::getDailyMissionGoal(index) + 5);
    });
    tap("daylymissionbtn");
    EXPECT_THAT(textsIn(row(kMissionIncome)), Contains("25/20"));
    for (int index = 1; index < kDailyMissionCount; ++index) {
        // The seventh row counts the rewards taken from the other six, so it must not open before
        // the last of them.
        EXPECT_FALSE(offers(kMissionRewards));
        receive(index);
        EXPECT_THAT(textsIn(row(index)), ElementsAre(numberedText("daily_mission_", index)));
    }
    receive(kMissionRewards);

    restart();
    // 1,100 and six times 30 and 300 make 1,580.
    EXPECT_EQ(game().getGold(), kGold + 6 * 30 + 300);
    tap("daylymissionbtn");
    EXPECT_EQ(picturesIn(named("scroll"), "usa_stamp.png"), kDailyMissionCount);
}

// Opens the daily window with two rewards waiting, so that a test can tell a row paid twice from
// two rows paid once.
class DailyRewards : public Missions {
protected:
    DailyRewards()
    {
        startTown([] {
            count(kMissionIncome, 20);
            count(kMissionTap, 500);
        });
        tap("daylymissionbtn");
    }

    void answer()
    {
        http().release();
        wait(kSettle);
    }
};

TEST_F(DailyRewards, AFailedClockCheckPaysNothingAndMayBeTriedAgain)
{
    for (const auto& [network, warning] : {std::pair{FakeHttp::timeService(3600), "device_time_warning"},
                                           {FakeHttp::unreachable(), "network_warning"}}) {
        http().respond = network;
        receive(kMissionIncome);
        EXPECT_TRUE(reads(text(warning)));
        EXPECT_EQ(game().getGold(), kGold);
        // The same window stays in use: unlike the login bonus, a row can be tapped again after a
        // failed check.
        tap(picture("window_error_x.png"), 0.6f);
    }
    http().respond = FakeHttp::timeService();
    receive(kMissionIncome);
    EXPECT_EQ(game().getGold(), kGold + 30);
}

TEST_F(DailyRewards, ASlowCheckPaysEachRowOnceHoweverOftenItIsTapped)
{
    http().hold();
    receive(kMissionIncome, 1.1f);
    receive(kMissionIncome);
    receive(kMissionTap);
    // All three taps must have sent a request, or the test would show only that a button was
    // blocked. Two of the three answers are for one row, which pays 30 once; the other row brings
    // the sum to 60.
    ASSERT_EQ(http().requests.size(), 3);
    answer();
    EXPECT_EQ(game().getGold(), kGold + 60);
    EXPECT_EQ(game().getDailyMissionValue(kMissionRewards), 2);
}

TEST_F(DailyRewards, AnAnswerToAWindowThatHasClosedIsDropped)
{
    http().hold();
    receive(kMissionIncome);
    tapCross();
    // The new window shows the same row, but it did not send the request, so the answer must
    // neither pay nor take away its offer.
    tap("daylymissionbtn");
    answer();
    EXPECT_EQ(game().getGold(), kGold);
    EXPECT_TRUE(offers(kMissionIncome));
}

TEST_F(DailyRewards, MidnightStartsTheRowsAgainAndVoidsYesterdaysCheck)
{
    // Paid before midnight, this is the 30 gold that the end of the test still finds.
    receive(kMissionTap);
    // The clock starts at noon, so half a day less 3 seconds is just before midnight.
    clock.set(ManualClock::kStart + kDay / 2 - 3);
    http().hold();
    receive(kMissionIncome);
    EXPECT_TRUE(reads(text("remaining", "0:00:03")));

    wait(3);
    EXPECT_TRUE(reads(text("remaining", "24:00:00")));
    EXPECT_THAT(textsIn(row(kMissionIncome)), Contains("0/20"));
    EXPECT_FALSE(hasPicture("usa_stamp.png") || has("receive"));

    // The row is full again when the old answer comes, so only the change of day can keep it from
    // paying.
    count(kMissionIncome, 20); // today's, which nobody has asked for
    answer();
    EXPECT_EQ(game().getGold(), kGold + 30);
    EXPECT_FALSE(game().getReceivedDailyMission(kMissionIncome));
}

} // namespace
} // namespace test
