/*
 * Drives the buttons of the main scene by taps and checks where they stand, what they open and
 * what they trade. A test starts a fresh town, changes the game state, the clock or the host's
 * answers, waits out the slide of the side buttons, and then compares node positions, window
 * counts and the purse. Names and tags are looked up in the live scene, so a window that a step
 * opens has to be closed before the next opener is tapped. A restart shows what was saved.
 */
#include "collections/BuillList.h"
#include "collections/RabitList.h"
#include "services/Host.h"
#include "tests/hud/Hud.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using testing::Contains;

class Buttons : public Hud {
protected:
    // The first slot is 30 from the visible left side at a height of 834, and each next one is 60
    // lower: 774, 714 and so on. The names go from the top down, so a gap left by a vanished
    // button fails the names below it.
    void expectColumn(std::initializer_list<const char*> names) const
    {
        Vec2 slot{visibleRect().x + 30, 1024 - 190};
        for (const char* name : names) {
            EXPECT_NEAR((named(name).position() - slot).length(), 0, 0.01f) << name;
            slot.y -= 60;
        }
    }

    // Adds the difference, which is negative when the purse holds more: from 1,100 down to 50 it
    // adds -1,050.
    void setGold(int gold) { game().addGold(gold - game().getGold()); }
};

TEST_F(Buttons, TheColumnFillsInOrderAndClosesUp)
{
    // These changes come before the scene is built, so all seven buttons are due at once and their
    // order is the layer's own.
    startTown([] {
        game().setCurrentLv(10);
        game().lvupRabit(1);
        for (int towers = 0; towers < 3; ++towers)
            game().addSpawnFriendNum(3);
    });
    expectColumn(
        {"lvupbonusbtn", "presentsbtn", "newsbtn", "loginbonus", "RabitLvupBtn", "spawnFriendbtn", "reviewbtn"});

    tap("presentsbtn");
    tapOk();
    EXPECT_FALSE(has("presentsbtn"));
    expectColumn({"lvupbonusbtn", "newsbtn", "loginbonus", "RabitLvupBtn", "spawnFriendbtn", "reviewbtn"});

    // The others have closed up by now, so the returning button joins at the end, in the seventh
    // slot at 474, and not in its old second one.
    clock.advance(360);
    waitForButtons();
    expectColumn(
        {"lvupbonusbtn", "newsbtn", "loginbonus", "RabitLvupBtn", "spawnFriendbtn", "reviewbtn", "presentsbtn"});
}

TEST_F(Buttons, OneThatIsStillSlidingInTakesItsNewSlot)
{
    startTown();
    tap("presentsbtn");
    // The rabbit's button appears while the presents window is open, bound for the fourth slot at
    // 654. Taking the presents 0.3 seconds later moves the column up, so it must come to rest in
    // the third slot at 714.
    game().lvupRabit(1);
    waitUntil([this] { return has("RabitLvupBtn"); });
    wait(0.3f);
    tapOk(1);
    expectColumn({"newsbtn", "loginbonus", "RabitLvupBtn"});
}

TEST_F(Buttons, TheBottomRowOpensTheTwoCollections)
{
    startTown();
    tap(tagged(TAG_BUILD_BTN));
    EXPECT_TRUE(scene().child<BuillList>(TAG_WINDOW));
    back();
    tap(tagged(TAG_RABIT_BTN));
    EXPECT_TRUE(scene().child<RabitList>(TAG_WINDOW));
}

using BottomRowOnEveryShape = HudOnEveryShape;

TEST_P(BottomRowOnEveryShape, ItsButtonsKeepApartAndOffTheScreensSide)
{
    start(buildFreshTown);
    const auto box = [this](int tag) { return drawnBox(*tagged(tag).child<Button>("item")); };
    EXPECT_LT(box(TAG_BUILD_BTN).right(), box(TAG_RABIT_BTN).x);
    EXPECT_LT(box(TAG_RABIT_BTN).right(), box(TAG_SETTING_BTN).x);
    EXPECT_LT(box(TAG_SETTING_BTN).right(), visibleRect().right() - 5);
}

INSTANTIATE_TEST_SUITE_P(On, BottomRowOnEveryShape, testing::Values(kPhone, kTallPhone, kTablet), shapeName);

using ColumnsOnEveryShape = HudOnEveryShape;

// The two columns stand 30 from the sides; what they draw must not reach them. Only a sheet's pictures are trimmed
// to what they draw.
TEST_P(ColumnsOnEveryShape, TheirButtonsKeepOffTheScreensSides)
{
    start(buildFreshTown);
    wait(2.1f);
    // Without these the walk below could find no button at all and still pass.
    ASSERT_TRUE(has("daylymissionbtn") && has("loginbonus"));
    const Rect& screen = visibleRect();
    tagged(TAG_UI).forEachDescendant([&screen](const Node& node) {
        const auto* button = dynamic_cast<const Button*>(&node);
        if (!button || !button->isShowing() || button->frame()->trimmed.width >= button->frame()->size.width)
            return;
        const Rect box = drawnBox(*button);
        EXPECT_GE(box.x - screen.x, 5) << describe(*button);
        EXPECT_GE(screen.right() - box.right(), 5) << describe(*button);
    });
}

INSTANTIATE_TEST_SUITE_P(On, ColumnsOnEveryShape, testing::Values(kPhone, kTallPhone, kTablet), shapeName);

TEST_F(Buttons, ABadgeShowsWhileARewardWaits)
{
    startTown();
    EXPECT_FALSE(has("daylymisssionbadge") || has("misssionbadge"));
    // 500 taps fill both the daily mission and the first level of the achievement, so both badges
    // are due.
    count(kMissionTap, 500);
    waitForButtons();
    EXPECT_TRUE(has("daylymisssionbadge") && has("misssionbadge"));

    tap("missionbtn");
    tap("receive");
    tapCross();
    waitForButtons();
    EXPECT_TRUE(has("daylymisssionbadge"));
    EXPECT_FALSE(has("misssionbadge"));

    tap("daylymissionbtn");
    tap("receive");
    waitForButtons();
    EXPECT_FALSE(has("daylymisssionbadge"));
}

TEST_F(Buttons, ThePartnerButtonsAppearOnlyIfTheHostAskedBeforehand)
{
    startTown();
    // The answers add nothing to the layer that is already shown. They have to be remembered until
    // a language is picked in the settings, after which both buttons are there.
    hostAnswers(hostCode::kShowCameraButton);
    hostAnswers(hostCode::kShowHappyButton);
    EXPECT_FALSE(tagged(TAG_UI).child(TAG_CAMERA_BTN) || tagged(TAG_UI).child(TAG_HAPPY_BTN));

    tap(tagged(TAG_SETTING_BTN));
    tap(labelled("English"));
    tap(*tagged(TAG_UI).child(TAG_HAPPY_BTN));
    EXPECT_EQ(host.commands.back(), "taptap");
    tap(*tagged(TAG_UI).child(TAG_CAMERA_BTN));
    EXPECT_TRUE(scene().child(TAG_PICTURE_WINDOW));
}

TEST_F(Buttons, TheExchangeTradesOnlyWhatThePurseHolds)
{
    startTown();
    // The price is 50 gold for 1,000 coins, so 50 is the least that trades and 49 the most that is
    // refused. The refused case has to stay last: its window remains open, and the count of error
    // sounds runs over the whole test.
    const struct {
        int gold;
        const char* choice;
        int goldAfter;
        int coinsGained;
        bool refused;
    } cases[] = {{50, "确定", 0, 1000, false}, {500, "取消", 500, 0, false}, {49, "确定", 49, 0, true}};
    for (const auto& [gold, choice, goldAfter, coinsGained, refused] : cases) {
        SCOPED_TRACE(gold);
        setGold(gold);
        const BigInt coins = game().getCoin();
        tap(*tagged(TAG_UI).child(TAG_EXCHANGE_BTN));
        tap(labelled(choice));
        EXPECT_EQ(game().getGold(), goldAfter);
        EXPECT_EQ(game().getCoin(), coins + coinsGained);
        EXPECT_EQ(windowCount(), refused ? 1 : 0);
        EXPECT_EQ(audio().timesStarted("se/error.mp3"), refused ? 1 : 0);
    }

    tap(labelled("取消"));
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(Buttons, ADoubleTapTradesOnce)
{
    startTown();
    tap(*tagged(TAG_UI).child(TAG_EXCHANGE_BTN));
    // The place is kept because the button may be gone by the second tap, which follows the first
    // with no wait.
    const Vec2 confirm = placeOf(labelled("确定"));
    tapAt(confirm, 0);
    tapAt(confirm);
    restart();
    EXPECT_EQ(game().getGold(), kGold - 50);
    EXPECT_EQ(game().getCoin(), kCoins + 1000);
}

TEST_F(Buttons, EachHelpButtonOpensItsOwnTextAndTheBackKeyClosesOnlyThat)
{
    startTown();
    // The openers are looked up once, so they must outlive the windows that they open.
    const std::pair<Node*, const char*> cases[] = {
        {&named("newsbtn"), "help_1"},    {&named("presentsbtn"), "help_2"},     {&tagged(TAG_LV_BTN), "help_3"},
        {&named("missionbtn"), "help_7"}, {&named("daylymissionbtn"), "help_8"},
    };
    for (const auto& [opener, key] : cases) {
        SCOPED_TRACE(key);
        tap(*opener);
        tap(picture("help_icon_0.png"));
        EXPECT_THAT(textsIn(named(nodeName::kHelpWindow)), Contains(text(key)));
        back();
        EXPECT_FALSE(has(nodeName::kHelpWindow));
        EXPECT_EQ(windowCount(), 1);
        back();
        // A window left open would lie over the next opener, so the test ends here.
        ASSERT_EQ(windowCount(), 0);
    }
    // Backing out of a reward leaves it waiting.
    EXPECT_EQ(game().getCoin(), kCoins);
    EXPECT_TRUE(has("presentsbtn") && has("newsbtn"));
}

TEST_F(Buttons, TheRankingButtonIsNeverThereTwice)
{
    startTown();
    tagged<UI>(TAG_UI).showRankingBtn();
    tagged<UI>(TAG_UI).showRankingBtn();
    EXPECT_EQ(picturesIn(scene(), "main_sub1_icon_ranking_a.png"), 1);
}

} // namespace
} // namespace test
