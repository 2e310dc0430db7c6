/*
 * Plays each reward from its button in the town to the money or visitor it brings. A test prepares
 * the town's state in the function given to startTown(), taps the button, confirms or closes the
 * window, and then compares the game or its save with the amounts the town started from. Buttons
 * follow the state with a delay, so a test that moves the clock calls waitForButtons() before it
 * looks for one.
 */
#include "tests/hud/Hud.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using testing::Contains;
using testing::IsSupersetOf;
using Rewards = Hud;

// At level 4 two bonuses are waiting: 300 coins with 100 gold for level 3, then 400 with 100. The
// totals are therefore 300 and 100 after the first, 700 and 200 after the second.
TEST_F(Rewards, LevelBonusesAreTakenOneByOneTheOldestFirst)
{
    startTown([] { game().setCurrentLv(4); });
    tap("lvupbonusbtn");
    EXPECT_THAT(textsIn(tagged(TAG_MODAL)), IsSupersetOf({"3", "300", "100"}));
    // A tap in the corner, outside the window's button, must leave the window open, or tapOk()
    // would find nothing to press.
    tapAt(visibleRect().origin() + Vec2{10, 10});
    tapOk();
    EXPECT_EQ(saved()->getCoin(), kCoins + 300);
    EXPECT_EQ(saved()->getGold(), kGold + 100);

    tap("lvupbonusbtn");
    const Vec2 ok = placeOf(named(nodeName::kRightButton));
    // Two taps on the same spot with no time between them must pay once. The place is looked up
    // beforehand because the button may be gone by the second tap.
    tapAt(ok, 0);
    tapAt(ok);
    EXPECT_EQ(saved()->getCoin(), kCoins + 700);
    EXPECT_EQ(saved()->getGold(), kGold + 200);
    EXPECT_FALSE(saved()->canReceiveLvupBonus());
    EXPECT_FALSE(has("lvupbonusbtn"));
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(Rewards, TheBonusWindowMarksTheLimitsThatRiseNoFurther)
{
    startTown([] { game().setCurrentLv(60); });
    for (const auto& [level, marks] : {std::pair{30, 0}, {31, 1}, {40, 1}, {41, 2}, {50, 2}, {51, 3}}) {
        // The window offers the bonus after the last one received, so 40 here opens level 41 and
        // expects two marks.
        game().setReceiveLvupBonus(level - 1);
        tap("lvupbonusbtn");
        EXPECT_EQ(std::ranges::count(textsIn(tagged(TAG_MODAL)), "[" + text("max") + "]"), marks) << level;
        back(0.6f);
    }
}

TEST_F(Rewards, ABonusThatHasBeenTakenMeanwhileIsNotPaid)
{
    startTown([] { game().setCurrentLv(3); });
    tap("lvupbonusbtn");
    // Marks the bonus as received behind the open window. This call adds no gold itself, so any
    // change would come from the OK button.
    game().receiveLvupBonus();
    tapOk();
    EXPECT_EQ(game().getGold(), kGold);
}

TEST_F(Rewards, RabbitLevelsPayTenGoldEach)
{
    startTown([] {
        for (int levels = 0; levels < 13; ++levels)
            game().lvupRabit(1);
    });
    tap("RabitLvupBtn");
    EXPECT_THAT(textsIn(tagged(TAG_WINDOW)), IsSupersetOf({"13", "130"}));
    tapOk();
    EXPECT_EQ(saved()->getGold(), kGold + 130);
    EXPECT_EQ(saved()->getRabitLvupReward(), 0);
    EXPECT_FALSE(has("RabitLvupBtn"));
}

TEST_F(Rewards, AGiftPaysWhatItShowedWhenItWasOpened)
{
    startTown();
    tap("presentsbtn");
    EXPECT_THAT(textsIn(tagged(TAG_MODAL)), Contains("220"));
    // Another rabbit level while the gift is open must not alter the 220 coins already shown.
    game().lvupRabit(1);
    tapOk();
    const auto save = saved();
    EXPECT_EQ(save->getCoin(), kCoins + 220);
    EXPECT_EQ(save->getDailyMissionValue(kMissionBox), 1);
    EXPECT_FALSE(save->canReceiveBox());
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(Rewards, ANewspaperBringsNewcomersAndMayRaiseTheLevel)
{
    startTown([] { game().addPopulation(100); });
    tap("newsbtn");
    tapOk();
    const auto save = saved();
    EXPECT_EQ(save->getPopulation(), 111);
    EXPECT_EQ(save->getDailyMissionValue(kMissionNews), 1);
    EXPECT_FALSE(has("newsbtn"));

    clock.advance(360);
    waitForButtons();
    tap("newsbtn");
    tapOk();
    EXPECT_EQ(shown(TAG_LV_BTN), "3");
}

TEST_F(Rewards, ALetterIsReadInPlaceOfItsButtonAndKept)
{
    startTown([] {
        game().cheatRelationship49();
        TranslateManager::getInstance()->setRabitName(1, "Mochi");
    });
    clock.advance(360);
    waitForButtons();
    tap("mailbtn");
    EXPECT_FALSE(has("mailbtn"));
    EXPECT_TRUE(reads(TranslateManager::getInstance()->getMailTxt(1, 0)));
    EXPECT_NE(game().getMailDate(1, 0), 0);
    tap(labelled("Mochi:"));
    EXPECT_FALSE(reads("Mochi:"));
}

TEST_F(Rewards, ANewVisitorJoinsOnce)
{
    startTown([] {
        for (int towers = 0; towers < 3; ++towers)
            game().addSpawnFriendNum(5);
    });
    int arrivals = 0;
    // The listener has to live until the count is checked, so it is kept in a named variable.
    const Listener field = listen(event::kShowFriends, [&] { ++arrivals; });
    tap("spawnFriendbtn", 1.1f);
    EXPECT_TRUE(reads(text("friend_5")));
    tapOk(0.35f);
    EXPECT_TRUE(saved()->hasFriend(5));
    EXPECT_EQ(arrivals, 1);

    // Its button may outstay it by up to a second.
    tagged<UI>(TAG_UI).showSpawnFriendWindow();
    EXPECT_EQ(windowCount(), 0);
    waitForButtons();
    EXPECT_FALSE(has("spawnFriendbtn"));
}

} // namespace
} // namespace test
