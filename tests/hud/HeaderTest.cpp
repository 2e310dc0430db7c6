/*
 * Checks the header's coin and gold counters, its population bar and level, and the windows behind
 * its level button. A coin or gold event changes the game state at once while the counter rolls
 * after it, so the tests compare the state directly and the label after an exact wait. Population
 * works the other way round: the state is changed first, and an event makes the header show it and
 * raise the level if the bar is full.
 */
#include "engine/scene/ProgressBar.h"
#include "state/Utils.h"
#include "tests/hud/Hud.h"

#include <gmock/gmock.h>

namespace test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using Header = Hud;

TEST_F(Header, APurseChangesAtOnceAndItsCounterRollsAfterIt)
{
    startTown();
    // The cases build on each other from 5,200 coins, so their order matters. A roll takes a step
    // every 0.02 seconds, 50 at most, and the size of a step is cut to a whole number. 149 gives
    // steps of 2: after 25 of them 6,193 has become 6,243, and the 49 still missing after 50 steps
    // come at the end.
    const struct {
        int amount;
        float seconds;
        const char* meanwhile;
        int total;
    } cases[] = {
        {1000, 0.5f, "5,700", 6'200}, // 25 of 50 steps of 20
        {-7, 0.1f, "6,195", 6'193},   // 5 of 7 steps of -1
        {149, 0.5f, "6,243", 6'342},  // steps of 2, and the rest at the end
        {1, kFrame, "6,343", 6'343},  // no steps
        {-12'686, 0.9f, "0", -6'343}, // a debt shows only at the end
    };
    for (const auto& [amount, seconds, meanwhile, total] : cases) {
        SCOPED_TRACE(amount);
        send(event::kAddCoin, amount);
        EXPECT_EQ(game().getCoin(), total);
        wait(seconds);
        EXPECT_EQ(shown(TAG_COIN_COUNTER), meanwhile);
        wait(1);
        EXPECT_EQ(shown(TAG_COIN_COUNTER), Utils::formatNumber(total));
    }
    // A change of nothing is silent. The sound has started once for each case above, gains and
    // losses alike.
    send(event::kAddCoin, 0);
    EXPECT_EQ(audio().timesStarted("se/coin.mp3"), std::ssize(cases));
}

TEST_F(Header, ANewChangeRestartsItsOwnRollFromTheRealTotal)
{
    startTown();
    send(event::kAddCoin, 1000);
    send(event::kAddGold, -500);
    wait(0.3f);
    // The counter has rolled only to about 5,500, but the new roll starts from the real total of
    // 6,200 and adds 1 a step, hence 6,210 after 0.2 seconds. The gold keeps its own roll of -10 a
    // step, and 25 steps bring 1,100 to 850.
    send(event::kAddCoin, 50);
    wait(0.2f);
    EXPECT_EQ(shown(TAG_COIN_COUNTER), "6,210");
    EXPECT_EQ(shown(TAG_GOLD_COUNTER), "850");
    wait(0.6f); // past the end of the first roll, which must not cut the second short
    EXPECT_EQ(shown(TAG_COIN_COUNTER), "6,240");
    EXPECT_EQ(shown(TAG_GOLD_COUNTER), "600");
}

TEST_F(Header, AHugeNumberShrinksToStayClearOfItsIcon)
{
    const BigInt fortune = BigInt::parse(std::string(30, '9')).value();
    // With the town's own coins this makes 31 digits. The label must shrink until its left edge
    // meets the coin's right one.
    startTown([&] { game().addCoin(fortune); });
    const Node& number = *tagged(TAG_COIN_COUNTER).child("label");
    EXPECT_NEAR(number.worldBox().x, tagged(TAG_COIN_COUNTER).child("coin")->worldBox().right(), 0.1f);

    // The amount is far beyond an int, so it goes to the header as a BigInt and not by an event.
    // The same label must then return to its full size.
    tagged<UIHeader>(TAG_HEADER).addCoin(0 - fortune);
    wait(1.1f);
    EXPECT_EQ(shown(TAG_COIN_COUNTER), "5,200");
    EXPECT_EQ(number.scale().x, 1);
}

TEST_F(Header, TheBarFollowsThePopulationAndAFullOneRaisesTheLevel)
{
    startTown();
    // 30 of the 120 that level 2 asks for is a quarter, both for the bar and for the star that
    // rides on its end.
    game().addPopulation(30);
    send(event::kShowPopulation);
    const Node& frame = tagged(TAG_POPULATION_FRAME);
    EXPECT_THAT(textsIn(frame), ElementsAre("30", "/120"));
    EXPECT_EQ(tagged<ProgressBar>(TAG_POPULATION_FILL).percentage(), 25);
    EXPECT_FLOAT_EQ(frame.child("star")->position().x, frame.width() / 4);

    send(event::kShowLvupHeader); // too early
    EXPECT_EQ(game().getCurrentLv(), 2);

    // 30 and 90 fill the 120 exactly, which raises the level, empties the bar and sets the next
    // goal of 130.
    game().addPopulation(90);
    send(event::kShowPopulation);
    EXPECT_EQ(shown(TAG_LV_BTN), "3");
    EXPECT_THAT(textsIn(frame), ElementsAre("0", "/130"));
    EXPECT_THAT(textsIn(tagged(TAG_LVUP_BANNER)), Contains("3"));
    EXPECT_TRUE(has("lvupbonusbtn"));
    wait(3.6f);
    EXPECT_FALSE(scene().child(TAG_LVUP_BANNER));
}

using HeaderOnEveryShape = HudOnEveryShape;

// A high level has the widest figures: three digits on the shield, five in the requirement.
TEST_P(HeaderOnEveryShape, TheStarOfAnEmptyBarAndTheFiguresKeepClearOfTheirNeighbours)
{
    start([] {
        buildFreshTown();
        game().setCurrentLv(100);
    });
    const auto& frame = tagged<Sprite>(TAG_POPULATION_FRAME);
    ASSERT_THAT(textsIn(frame), ElementsAre("0", "/25100"));
    const Rect star = drawnBox(*frame.child<Sprite>("star"));
    EXPECT_GT(star.x, drawnBox(tagged<Sprite>(TAG_LV_BTN)).right());
    EXPECT_LT(frame.child<Label>("label2")->worldBox().right(), drawnBox(frame).right());
}

INSTANTIATE_TEST_SUITE_P(On, HeaderOnEveryShape, testing::Values(kPhone, kTallPhone, kTablet), shapeName);

TEST_F(Header, ABarThatWasSavedFullGivesItsLevelAtTheStart)
{
    // No event is sent here: the header has to turn the full bar into a level by itself as the
    // scene starts.
    startTown([] { game().addPopulation(120); });
    EXPECT_EQ(shown(TAG_LV_BTN), "3");
    EXPECT_THAT(textsIn(tagged(TAG_POPULATION_FRAME)), ElementsAre("0", "/130"));
}

TEST_F(Header, TheLevelButtonOpensNothingOverAnotherWindow)
{
    startTown();
    for (const char* opener : {"missionbtn", "daylymissionbtn"}) {
        tap(opener);
        tap(tagged(TAG_LV_BTN));
        EXPECT_EQ(windowCount(), 1) << opener;
        back();
        EXPECT_EQ(windowCount(), 0) << opener;
    }
}

TEST_F(Header, TheInformationWindowSumsUpTheTown)
{
    startTown([] {
        // Six rabbits join the one of the fresh town, and 7 of 40 is 17.5, shown as 17%. The
        // upgrade brings a second tower picture, and 2 of 36 is shown as 5%. Shares are cut, not
        // rounded.
        for (int no = 2; no < 8; ++no)
            game().addRabit(no);
        game().upgradeBuill(kFirstSite);
    });
    tap(tagged(TAG_LV_BTN));
    EXPECT_THAT(textsIn(named("scroll")), IsSupersetOf({"7/40", "17%", "2/36", "5%", "2/??"}));
    const Node& list = named("scroll");
    std::vector<std::string> inColour;
    // Tower pictures may also stand in the list in black. Those in colour must be just the two
    // that the town has had.
    list.forEachDescendant([&](const Node& node) {
        const auto* sprite = dynamic_cast<const Sprite*>(&node);
        if (sprite && sprite->frameName().starts_with("tower_") && sprite->color() != kBlack)
            inColour.emplace_back(sprite->frameName());
    });
    EXPECT_THAT(inColour, ElementsAre("tower_00_0.png", "tower_00_1.png"));
}

TEST_F(Header, TheArrowsPageThroughTheVisitorsWhoHaveJoined)
{
    startTown([] { game().setFriend(7); });
    tap(tagged(TAG_LV_BTN));
    tap(labelled(text("friend_0")));

    // An arrow stands for a neighbour on one side, so the first and last visitors have one and the
    // visitor between them has two. The profile lies over the information window, which makes two
    // windows.
    const auto expectProfile = [this](int id, int arrows) {
        EXPECT_THAT(textsIn(tagged(TAG_PROFILE)), Contains(numberedText("friend_memo_", id)));
        EXPECT_EQ(picturesIn(scene(), "usa_data_arrow.png"), arrows);
        EXPECT_EQ(windowCount(), 2);
    };
    expectProfile(0, 1);
    tap(picture("usa_data_arrow.png"));
    expectProfile(1, 2);
    // Visitors 2 to 6 have not joined and are passed over. Where two arrows are shown, this tap
    // takes the one that leads on.
    tap(picture("usa_data_arrow.png"));
    expectProfile(7, 1);
    tap(picture("usa_data_arrow.png"));
    expectProfile(1, 2);

    tapAt(visibleRect().origin() + Vec2{10, 10});
    EXPECT_EQ(windowCount(), 2);
    tapCross();
    EXPECT_EQ(windowCount(), 1);
}

} // namespace
} // namespace test
