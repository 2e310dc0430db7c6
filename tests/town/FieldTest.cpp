/*
 * Checks the field itself: the layout of sites, dragging and zooming, the tint of the hour, income
 * buttons, clouds, and the order in which the back key closes windows. Tests act through touches,
 * events or an advanced clock and then read the nodes. After moving the clock they let some time
 * run, because the field reacts in its updates and not at the moment the clock changes.
 */
#include "tests/town/InTown.h"

#include "services/TranslateManager.h"
#include "state/EventNames.h"
#include "state/Utils.h"
#include "town/Buill.h"
#include "widgets/Controls.h"
#include "widgets/Modal.h"

namespace test {
namespace {
using namespace tamro;

class TheField : public InTown {
protected:
    Buill& tower() { return tagged<Buill>(TAG_BUILDING_BASE + kFirstSite); }
    // Null while no income button is shown, which is why tests can use it as a condition.
    Node* coinButton() { return field().world().child(TAG_INCOME_BTN_BASE + kFirstSite); }
};

TEST(SiteGrid, StaggersItsColumnsAndOrdersByHeight)
{
    const struct {
        int site;
        Vec2 place;
        // The order falls as the site rises: 9816 - y gives 8916 at y 900 and 6216 at y 3600, so
        // towers lower on the screen cover those behind them.
        int order;
    } sites[] = {{0, {1000, 900}, 8916}, {1, {1400, 1125}, 8691}, {39, {3400, 2250}, 7566}, {76, {5000, 3600}, 6216}};
    for (const auto& [site, place, order] : sites) {
        EXPECT_EQ(Field::getPosition(site), place) << site;
        EXPECT_EQ(Field::siteOrder(site), order) << site;
    }
}

TEST_F(TheField, DraggingOrPinchingOnATowerMovesTheViewAndOpensNothing)
{
    start(buildFreshTown);
    EXPECT_EQ(tower().parent()->toWorld().apply(tower().position()), centre(0, -100));

    // Starts on the tower: the touch has to become a drag of the view, not a tap.
    drag(centre(), centre(60, 0));
    EXPECT_NEAR(placeOf(tower()).x, centre().x + 60, 1);
    // Scaled by the fingers' distance, 0.5 would drop to 0.1 here and 0.3 would grow to 4 in the
    // next pinch; the zoom stops at 0.3 and 2.
    pinch(centre(60, 0), 100, 20);
    EXPECT_FLOAT_EQ(field().view().zoom(), 0.3f);
    pinch(centre(60, 0), 30, 400);
    EXPECT_FLOAT_EQ(field().view().zoom(), 2);
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(TheField, ThePostBoxOpensOnATapButNotOnADrag)
{
    start(buildFreshTown);
    // Shifts the view so that the post box can be reached.
    field().view().setOffset({0, -250});
    const Vec2 post = placeOf(picture("bg_post.png"));
    drag(post, post + Vec2{0, 30});
    EXPECT_EQ(windowCount(), 0);

    tapAt(post);
    EXPECT_TRUE(reads(text("post_txt")));
    back();
    expectPlainTown();
}

TEST_F(TheField, TakesTheTintOfTheHourAndLightsItsTowers)
{
    start(buildFreshTown);
    int changes = 0;
    const Listener counter = listen(event::kChangeTimeColor, [&] { ++changes; });

    for (const int hour : {16, 17, 22, 5}) {
        // Hours forward to the wanted one. Adding 24 keeps the remainder from going negative: from
        // 22 to 5 it is (5 - 22 + 24) % 24 = 7.
        clock.advance((hour - Utils::hour() + 24) % 24 * kHour);
        wait(0.1f);
        const Color tint = Utils::getTimeColor(hour);
        EXPECT_EQ(tower().color(), tint);
        EXPECT_EQ(tagged(TAG_GROUND).color(), tint);
        EXPECT_EQ(named("rabit_0_39").color(), tint);
        EXPECT_EQ(countNamed("light"), hour == 5 ? 0 : 1);
        if (hour == 22) {
            // Turning the tower must turn the light that is already lit on it as well.
            field().setBuildingDirection(kFirstSite);
            EXPECT_TRUE(named<Sprite>("light").isFlippedX());
        }
    }
    // One event for each of the four steps, not one per frame.
    EXPECT_EQ(changes, 4);
}

TEST_F(TheField, IncomeIsCollectedByTheCoinOrByTheTower)
{
    start(buildFreshTown);
    EXPECT_FALSE(coinButton());

    for (const bool byCoin : {true, false}) {
        const BigInt before = game().getCoin();
        clock.advance(game().getMaxIncomeTime(kFirstSite) + 1);
        wait(1.1f);
        EXPECT_TRUE(hasPicture("tower_tap_coin_max.png"));

        const int collections = game().getDailyMissionValue(kMissionIncome);
        // The amount is read before the tap, while the income is still waiting.
        const int earned = game().getMaxIncome(kFirstSite);
        // The second point is on the tower but off its middle. With income waiting, a tap there
        // collects it and opens no popup.
        tapAt(byCoin ? placeOf(*coinButton()) : centre(70, 70), 0.1f);
        EXPECT_TRUE(reads(std::to_string(earned)));
        EXPECT_EQ(game().getCoin(), before + earned);
        EXPECT_EQ(game().getDailyMissionValue(kMissionIncome), collections + 1);
        EXPECT_FALSE(coinButton());
        EXPECT_EQ(windowCount(), 0);
    }
}

TEST_F(TheField, NoCoinAppearsWhileThePopupIsOpen)
{
    start(buildFreshTown);
    tapFirstTower();
    EXPECT_EQ(tower().globalOrder(), 1);
    // Half the time to the maximum: enough for a coin after closing, too little for the picture of
    // a full one.
    clock.advance(game().getMaxIncomeTime(kFirstSite) / 2.0);
    wait(2);
    EXPECT_FALSE(coinButton());

    back(1.1f);
    EXPECT_TRUE(coinButton());
    EXPECT_FALSE(hasPicture("tower_tap_coin_max.png"));
    expectPlainTown();
}

TEST_F(TheField, EventsConcernOnlyTheSiteThatTheyName)
{
    start(buildFreshTown);
    // Income is waiting at site 39, so a handler that ignored the number it is sent would change
    // the coins, the button or the rabbit.
    clock.advance(game().getMaxIncomeTime(kFirstSite));
    wait(1.1f);
    for (const int site : {-1, 38, 500}) {
        for (const auto name : {event::kGetIncome, event::kRemoveIncomeBtn, event::kDeleteRabit, event::kShowRabit})
            send(name, site);
    }
    EXPECT_EQ(game().getCoin(), 5200);
    EXPECT_TRUE(coinButton());
    EXPECT_TRUE(has("rabit_0_39"));

    // The same event with the right number does act, which shows that the ones above were turned
    // down for their site.
    send(event::kDeleteRabit, kFirstSite);
    EXPECT_FALSE(has("rabit_0_39"));
}

TEST_F(TheField, CloudsStartAfterTenSecondsAndDriftAway)
{
    start(buildFreshTown);
    wait(9);
    EXPECT_EQ(countTagged(TAG_CLOUD), 0);
    wait(1);
    // A weak reference does not keep the cloud alive, so it can tell when the cloud has gone.
    const Weak<Node> first = weakTo(tagged(TAG_CLOUD));
    wait(30.1f);
    EXPECT_FALSE(onStage(first));
    EXPECT_GE(countTagged(TAG_CLOUD), 2);
    EXPECT_LE(countTagged(TAG_CLOUD), 6);
}

TEST_F(TheField, TheBackKeyClosesHelpThenTheInnerWindowThenTheOuter)
{
    start(buildMiddlingTown);
    Modal& outer = openWindow(TAG_WINDOW, {400, 400});
    // The inner window is a child of the outer one, while the help window and the blocker stand in
    // the scene beside it.
    const Weak<Modal> inner = weakTo(outer.addTagged(Modal::create(), TAG_MODAL));
    openWindow(TAG_MODAL).setName(nodeName::kHelpWindow);
    Modal& blocker = openWindow(TAG_ERROR);
    blocker.setName(nodeName::kLockedWindow);
    back();
    // The locked window on top swallows the back key: all four windows remain until it is taken
    // away.
    EXPECT_EQ(windowCount(), 4);

    blocker.removeFromParent();
    back();
    EXPECT_FALSE(has(nodeName::kHelpWindow));
    EXPECT_EQ(windowCount(), 2);
    back();
    EXPECT_FALSE(onStage(inner));
    EXPECT_EQ(windowCount(), 1);
    back();
    expectPlainTown();
}

TEST_F(TheField, TheFinderCanBeDraggedFlashedAndPutAway)
{
    start(buildFreshTown);
    Main::running()->showFinder();
    // Grabbed 120 left of its middle and pulled down by 100, the finder moves by the drag and does
    // not jump to the finger.
    drag(centre(-120, 100), centre(-120, 0));
    EXPECT_EQ(tagged(TAG_FINDER).position(), centre());

    // Waits a single frame, since the flash is brief and would be missed by a longer wait.
    tap(picture("main_sub1_icon_camera.png"), kFrame);
    EXPECT_EQ(countTagged(TAG_FLASH), 1);
    wait(0.2f);
    tap(picture("window_x.png"));
    EXPECT_EQ(countTagged(TAG_FINDER) + countTagged(TAG_FLASH), 0);
}

} // namespace
} // namespace test
