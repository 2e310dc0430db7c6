/*
 * Checks the rules about the rabbits themselves: which one a draw gives, which is the day's
 * pickup, how levels and relationship pay off, and when hearts and letters come. Forced rolls pin
 * down single draws, while large numbers of free draws test the odds. The expected numbers rest on
 * the order of the rabbit table, where rarity rises with the number: 0 to 11, 12 to 23 and 24 to
 * 39.
 */
#include "tests/state/StateFixture.h"

#include <set>

namespace test {
namespace {

class Rabits : public StateFixture {
protected:
    // Raises the relationship to a total, not by an amount, one point at a time.
    static void befriend(int no, int relationship)
    {
        repeat(relationship - game().getRabit(no).relationship, [no] { game().addRelationship(no); });
    }

    static int pendingHearts()
    {
        return static_cast<int>(std::ranges::count(game().getRabits(), 1, &RabitStruct::heartPending));
    }

    // Asking is itself the look for a letter: one that finds nothing puts off the next, so the
    // clock has to move first.
    bool lookForMail()
    {
        clock.advance(359);
        return game().canReceiveMail();
    }
};

TEST_F(Rabits, TheTutorialsDrawIsFixedAndEarnsNoPoints)
{
    repeat(25, [] { game().incTutorialState(); });
    for (const int rank : {0, 1, 2})
        EXPECT_EQ(game().gacha(rank), 1);
    EXPECT_EQ(game().getGachaPoint(), 0);
}

TEST_F(Rabits, EachRollGivesTheRarityOfItsRank)
{
    endTutorial();
    struct Case {
        int rank;
        std::uint32_t roll;
        int rarity;
    };
    // Rolls run from 0 to 99. Rank 0 splits them at 80, rank 1 at 35 and 85, and a rank that does
    // not exist gives the lowest rarity.
    const Case cases[] = {{0, 79, 0}, {0, 80, 1}, {0, 99, 1}, {1, 34, 0},
                          {1, 35, 1}, {1, 84, 1}, {1, 85, 2}, {7, 99, 0}};
    for (const Case& c : cases) {
        random.force({c.roll});
        EXPECT_EQ(game().getRabitDataStruct(game().gacha(c.rank)).rarity, c.rarity) << c.rank << ' ' << c.roll;
    }
    // Three draws of rank 0 give one point each and five of rank 1 give five each; rank 7 adds
    // none.
    EXPECT_EQ(game().getGachaPoint(), 3 * 1 + 5 * 5);
    game().setGachaPoint(75);
    // 50 points fill the gauge, which may go past 100 percent.
    EXPECT_EQ(game().getGachaPointPer(), 150);
}

TEST_F(Rabits, EveryRabitComesAtItsOddsOverManyDraws)
{
    endTutorial();
    constexpr int kDraws = 40'000;
    const int pickup = game().getPickupIndex();
    // The chance of one rabbit of each rarity. In the top rank the pickup has two more entries among every rarity.
    const std::array<double, 3> chances[] = {
        {.80 / 12, .20 / 12, 0}, {.35 / 12, .50 / 12, .15 / 16}, {.25 / 14, .40 / 14, .35 / 18}};
    for (int rank = 0; const auto& chance : chances) {
        std::array<int, kRabitCount> counts{};
        repeat(kDraws, [&] { ++counts.at(game().gacha(rank)); });
        for (const RabitDataStruct& row : DataManager::RABIT_DATA) {
            // In the top rank the pickup has its own entry plus two among each of the three
            // rarities, so it gains twice the chance of one entry in each.
            const double extra = rank == 2 && row.no == pickup ? 2 * (chance[0] + chance[1] + chance[2]) : 0;
            const double expected = kDraws * (chance[row.rarity] + extra);
            // The square root of the expected count is about one standard deviation, so four of
            // them leave room for chance. Where 0 is expected the room is 0 too: rank 0 must never
            // give the top rarity.
            EXPECT_NEAR(counts[row.no], expected, 4 * std::sqrt(expected)) << "rank " << rank << " rabbit " << row.no;
        }
        ++rank;
    }
}

TEST_F(Rabits, ADrawAtTheLimitGivesAnOwnedRabitAndCountsOnce)
{
    endTutorial();
    game().addRabit(30);
    EXPECT_EQ(game().gacha(0), 30) << "although this rank cannot roll its rarity";

    game().addRabit(1);
    // Several rolls are lined up, as one draw can need more than one before it meets an owned
    // rabbit.
    random.force({40, 50, 60, 0});
    EXPECT_EQ(game().gacha(1), 1);
    // One point for the draw of rank 0 and five for that of rank 1, however many rolls it took.
    EXPECT_EQ(game().getGachaPoint(), 1 + 5);

    std::set<int> drawn;
    repeat(200, [&] { drawn.insert(game().gacha(2)); });
    EXPECT_THAT(drawn, ElementsAre(1, 30));
}

TEST_F(Rabits, ThePickupIsTheRarestMissingAndLastsTheUtcDay)
{
    addRabitRange(25, 39);
    EXPECT_EQ(game().getPickupIndex(), 24);
    addRabitRange(13, 24);
    clock.advance(12 * kHour - 1);
    // Rabbit 24 is owned by now but stays the pickup until midnight.
    EXPECT_EQ(game().getPickupIndex(), 24);
    clock.advance(1);
    EXPECT_EQ(game().getPickupIndex(), 12);

    addRabitRange(1, 12);
    clock.advance(kDay);
    EXPECT_EQ(game().getPickupIndex(), 0);
    EXPECT_FALSE(game().isNormalGachaCompleted());

    game().addRabit(0);
    clock.advance(kDay);
    // With none missing, the pickup is any rabbit of the top rarity.
    EXPECT_GE(game().getPickupIndex(), 24);
    EXPECT_TRUE(game().isNormalGachaCompleted());
    EXPECT_TRUE(game().isGachaCompleted());
}

TEST_F(Rabits, FullRelationshipLiftsTheLevelCaps)
{
    // 73 lies above both caps, so the limit below comes out equal to the cap.
    game().setCurrentLv(73);
    // Every ten points make a heart, up to five; the fifth, at 50, lifts the cap from 50 to 60.
    for (const auto& [relationship, heart, cap] :
         {std::tuple{9, 0, 50}, {10, 1, 50}, {49, 4, 50}, {50, 5, 60}, {70, 5, 60}}) {
        const RabitStruct rabit{.relationship = relationship};
        EXPECT_EQ(game().getHertNo(relationship), heart);
        EXPECT_EQ(game().getRabitMaxLv(rabit), cap);
        EXPECT_EQ(game().getLvLimit(rabit), cap);
    }
}

TEST_F(Rabits, LevelsFeedTheRewardAndTheGifts)
{
    EXPECT_EQ(game().getNewsBonus(), 10);
    EXPECT_EQ(game().getSpecialBonus(), 200);
    game().addRabit(0);
    EXPECT_EQ(game().getNewsBonus(), 11);
    EXPECT_EQ(game().getSpecialBonus(), 220);

    game().addRabit(39);
    repeat(3, [] { game().lvupRabit(39); });
    // Rabbit 39 is at level 4 after three steps up, and each level of its rarity adds 3 here and
    // 40 to the special bonus.
    EXPECT_EQ(game().getNewsBonus(), 11 + 4 * 3);
    EXPECT_EQ(game().getSpecialBonus(), 220 + 2 * 4 * 20);
    EXPECT_EQ(game().getRabitLvupReward(), 30);
    game().receiveRabitLvupReward();
    game().addRabit(1);
    game().lvupRabit(0);
    // Each step up is worth 10, and receiving the reward starts the sum anew; a new rabbit adds
    // nothing to it.
    EXPECT_EQ(game().getRabitLvupReward(), 10);
}

TEST_F(Rabits, HeartsComeOnlyToWorkersAndAtMostFourWait)
{
    addRabitRange(0, 9);
    game().spawnRelationship();
    EXPECT_EQ(pendingHearts(), 0);

    // Six workers are more than the four hearts that may wait, so it is the limit that stops them.
    for (int no = 0; no < 6; ++no) {
        game().setBuilding(0, no);
        game().setWorker(no, 0, no);
    }
    repeat(100, [] {
        game().spawnRelationship();
        ASSERT_LE(pendingHearts(), 4);
        ASSERT_EQ(std::ranges::count(game().getNonWorkerRabits(), 1, &RabitStruct::heartPending), 0);
    });
    EXPECT_EQ(pendingHearts(), 4);

    // All six gain a point, with or without a heart waiting, and any waiting heart is used up.
    for (int no = 0; no < 6; ++no)
        game().addRelationship(no);
    EXPECT_EQ(pendingHearts(), 0);
    EXPECT_EQ(game().getTotalRelationShip(), 6);
    EXPECT_EQ(game().getDailyMissionValue(kMissionHeart), 6);
}

TEST_F(Rabits, LettersUnlockByRelationshipAndComeOnceEachInOrder)
{
    game().addRabit(7);
    befriend(7, 9);
    EXPECT_FALSE(lookForMail());
    befriend(7, 10);
    EXPECT_FALSE(game().canReceiveMail()) << "the next look is not due yet";
    EXPECT_TRUE(lookForMail());
    EXPECT_TRUE(game().canReceiveMail()) << "the letter waits";
    EXPECT_THAT(game().receiveMail(), ElementsAre(7, 0));
    EXPECT_EQ(game().getMailDate(7, 0), Utils::now());
    EXPECT_THAT(game().receiveMail(), IsEmpty());
    EXPECT_FALSE(lookForMail());

    // Enough for all the remaining letters at once, yet each look brings only one.
    befriend(7, 80);
    for (int letter = 1; letter < kMailsPerRabit; ++letter) {
        ASSERT_TRUE(lookForMail());
        EXPECT_THAT(game().receiveMail(), ElementsAre(7, letter));
    }
    EXPECT_FALSE(lookForMail());
    EXPECT_EQ(game().getMailTotalNum(), 5);
}

TEST_F(Rabits, TheSearchForALetterEndsAtAStranger)
{
    addRabits({0, 1});
    befriend(0, 50);
    int looks = 0;
    while (game().getMailTotalNum() < kMailsPerRabit) {
        // Keeps the loop from running forever should the letters stop coming.
        ASSERT_LT(++looks, 100);
        lookForMail();
        game().receiveMail();
    }
    // More looks than letters means that some found nothing: rabbit 1 has too little relationship
    // to write, and a search that meets it ends there.
    EXPECT_GT(looks, kMailsPerRabit);
}

} // namespace
} // namespace test
