/*
 * Plays through the tower list, the tower's window, the worker picker and the popup on the field,
 * using taps, holds and raw touches. Each purchase is checked in several places, since the game
 * state, the open window, the list's tile and the field's sprite must agree. Towers are named by
 * their number in the tests but by their site in the game, and siteOf() leads from one to the
 * other. Income grows with the test's clock and is paid out when a level, a worker or a demolition
 * changes the tower, so coin sums depend on when the clock is advanced.
 */
#include "tests/collections/Fixture.h"

#include "collections/BuillDetail.h"
#include "town/Field.h"
#include "town/Main.h"

namespace test {
namespace {
using testing::ElementsAre;

struct Towers : Collections {
    // Of the middling town's towers, number 1 is of grade 0 and has a worker, and number 7 is of grade 0 and has none.
    static int siteOf(int number) { return game().getAllBuillStruct().at(number).pos; }

    static Sprite& onField(int site)
    {
        // The field keeps its own sprite for a tower, apart from the picture in the window, so a
        // change must be checked on both.
        return *Main::running()->field().world().child<Sprite>(TAG_BUILDING_BASE + site);
    }
};

TEST_F(Towers, TheListSortsItsTilesAndTheArrowsFollowIt)
{
    // Raises tower 0 from level 3 to 4, which sets it apart from the others in the first sorting.
    startTown([] { game().lvupBuill(kFirstSite); });
    openTowerList(*this);
    EXPECT_EQ(textOf("numlabel"), "9/30");
    EXPECT_EQ(named(fmt::format("buill_{}", siteOf(8))).position(), (Vec2{70, 80}));

    // A second tap on the same toggle turns the order round: tower 0 moves from last to first,
    // while 1 to 8 keep their sequence among themselves.
    const std::pair<const char*, std::vector<int>> steps[] = {{"sort0", {1, 2, 3, 4, 5, 6, 7, 8, 0}},
                                                              {"sort0", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                                                              {"sort1", {1, 2, 4, 5, 7, 8, 0, 3, 6}},
                                                              {"sort2", {6, 7, 8, 0, 1, 2, 3, 4, 5}}};
    for (auto [toggle, order] : steps) {
        tap(toggle);
        // The tiles are named by site, so the numbers are turned into sites. The loop variable is
        // a copy, which leaves the table as it is.
        std::ranges::transform(order, order.begin(), siteOf);
        EXPECT_EQ(cards("buill_"), order) << toggle;
    }

    tap(fmt::format("buill_{}", siteOf(6)));
    EXPECT_FALSE(has("previous"));
    // In the last order three steps from tower 6 lead over 7 and 8 to 0, which stands on site 39.
    // Its level then goes from 4 to 5.
    for (int step = 0; step < 3; ++step)
        tap("next");
    tap("lvupbtn");
    closeWindow(*this);
    EXPECT_EQ(textOf("buill_39", "lvlabel"), "Lv.5");
}

TEST_F(Towers, TheBuildButtonKeepsToTheTownsLevelAndToThirty)
{
    startTown({}, buildFullTown);
    // With the town full, the limit of thirty blocks even at level 50. Once a tower is deleted, 29
    // towers at level 29 are blocked by the town's level instead, and level 30 opens the way.
    for (const auto& [level, caution] : {std::pair{50, "buill_gacha_limit"}, {29, "buill_gacha_caution"}}) {
        game().setCurrentLv(level);
        openTowerList(*this);
        EXPECT_FALSE(isEnabled("gachabn"));
        EXPECT_EQ(textOf("bill_caution"), text(caution));
        closeWindow(*this);
        game().deleteBuilding(kFirstSite);
    }
    game().setCurrentLv(30);
    openTowerList(*this);
    tap("gachabn");
    EXPECT_EQ(windowCount(), 0);
    EXPECT_TRUE(has("buildbtn_39"));
}

TEST_F(Towers, ALevelPaysTheOldIncomeFirstAndHoldingStopsAtTheTownsLevel)
{
    startTown();
    openTower(*this, kFirstSite);
    clock.advance(3600);
    // Gives the window time to bring its income label up to the new clock.
    wait(0.2f);
    EXPECT_EQ(textOf("incomeLabel"), "90/5000");

    tap("lvupbtn");
    // The hour at the old level yields 90, which is paid before the price of 305 is taken, leaving
    // 49,785.
    EXPECT_EQ(coins(), 50'000 + 90 - 305);
    EXPECT_EQ(textOf("incomeLabel"), "0/5000");
    hold(named("lvupbtn"), 4);
    EXPECT_EQ(game().getBuilding(kFirstSite).lv, 12);
    EXPECT_TRUE(has("rabit_caution"));
}

TEST_F(Towers, TheLevelEndsAtFifty)
{
    // At town level 70 the town no longer holds the tower back, so what stops the hold is the
    // tower's own limit of 50.
    startTown([] { game().setCurrentLv(70); }, buildFullTown);
    openTower(*this, kFirstSite);
    hold(named("lvupbtn"), 5);
    EXPECT_EQ(game().getBuilding(kFirstSite).lv, 50);
    EXPECT_EQ(textOf("coinlabel"), "MAX");
    EXPECT_FALSE(has("rabit_caution"));
}

TEST_F(Towers, CoinsSpentOnAWorkerCannotBeSpentAgain)
{
    // Exactly the tower's next price. The worker's level takes 276 of it, so the tower window
    // underneath must go by the 29 coins left and not by those it was opened with.
    startTown([] { setCoins(305); });
    openTower(*this, kFirstSite);
    tap("worker0");
    tap("lvupbtn");
    closeWindow(*this);
    hold(named("lvupbtn"), 2);
    EXPECT_EQ(game().getBuilding(kFirstSite).lv, 3);
    EXPECT_EQ(coins(), 305 - 276);
}

TEST_F(Towers, AGradeShowsEverywhereHoweverItIsBought)
{
    struct Case {
        int tower;
        int carrots;
        float held;
        bool slidesOff;
        int grade;
        int left;
    };
    // The first grade costs 30 carrots and the second 100. Tower 1 is left with exactly 100, so a
    // release that bought once more would show. Tower 2 is one carrot short of a second grade
    // however long it is held, and tower 4 pays both: 5000 - 30 - 100 = 4870. Tower 5 gets its
    // grade from the hold, and the finger sliding off must not add another.
    const Case cases[] = {{1, 130, 0, false, 1, 100},
                          {2, 129, 2, false, 1, 99},
                          {4, 5000, 2, false, 2, 4870},
                          {5, 130, 0.6f, true, 1, 100}};
    startTown();
    for (const Case& purchase : cases) {
        SCOPED_TRACE(purchase.tower);
        const int site = siteOf(purchase.tower);
        setCarrots(purchase.carrots);
        openTower(*this, site);
        const Vec2 button = placeOf(named("gradeupbtn"));
        touch(TouchPhase::Began, button);
        wait(purchase.held);
        touch(TouchPhase::Ended, purchase.slidesOff ? centre(-100, -300) : button);
        wait(kSettle);

        const std::string picture = fmt::format("tower_{:02}_{}.png", purchase.tower, purchase.grade);
        EXPECT_EQ(game().getCarrot(), purchase.left);
        EXPECT_EQ(named<Sprite>("picture").frameName(), picture);
        EXPECT_EQ(named("picture").children().size(), 5u) << "sparkles";
        EXPECT_EQ(onField(site).frameName(), picture);
        // Each grade opens one more worker slot: slot 1 with grade 1, slot 2 with grade 2.
        EXPECT_TRUE(isEnabled(fmt::format("worker{}", purchase.grade)));

        closeWindow(*this);
        const Node& tile = named(fmt::format("buill_{}", site));
        EXPECT_TRUE(tile.child(picture) && tile.child(fmt::format("star_{}", purchase.grade)));
        // The new picture must replace the old one on the tile, not lie over it.
        EXPECT_FALSE(tile.child(fmt::format("tower_{:02}_0.png", purchase.tower)));
        closeWindow(*this);
    }
}

TEST_F(Towers, ThePickerFillsTheSlotThatWasTapped)
{
    startTown();
    openTower(*this, kFirstSite);
    EXPECT_EQ(textOf("label_0"), "+50%");
    EXPECT_FALSE(named("worker2").isTouchEnabled());
    tap("worker1", 1.5f);
    // Rabbits without work are listed apart from those that have a tower already.
    EXPECT_THAT(cards("rabit_"), ElementsAre(4, 5, 14, 24));
    EXPECT_THAT(cards("rabit2_"), ElementsAre(1, 0, 2, 3, 12, 13));
    EXPECT_TRUE(figuresIn("rabit2_13").at(0)->isGrey());

    // A second finger on another rabbit comes too late.
    clock.advance(3600);
    // Taken while the picker is still open, since the finger is lifted after rabbit 4 has been
    // chosen.
    const Vec2 other = placeOf(named("rabit_5"));
    touch(TouchPhase::Began, other, 1);
    // No time passes after this tap, so the second finger's release follows at once and meets a
    // picker that has already made its choice.
    tap("rabit_4", 0);
    touch(TouchPhase::Ended, other, 1);
    wait(kSettle);
    EXPECT_EQ(game().getBuilding(kFirstSite).workers, (std::array{1, 4, kNone}));
    // The hour before the choice is paid at the rate of one worker, 90 coins.
    EXPECT_EQ(coins(), 50'090);
    EXPECT_EQ(textOf("label_1"), "+100%");
    EXPECT_EQ(windowCount(), 2);
}

TEST_F(Towers, NestedWindowsCloseOneByOneAndDimTheScreenOnce)
{
    // Collects the dimming layers that are visible. There must be one, the front window's, or the
    // screen would grow darker with every window.
    const auto darkWindows = [this] {
        std::vector<const Node*> dark;
        scene().forEachDescendant([&dark](const Node& node) {
            if (dynamic_cast<const Filter*>(&node) && node.opacity() > 0)
                dark.push_back(&node);
        });
        return dark;
    };
    startTown([] { game().cheatAllMail(); });
    const std::function<void()> ways[] = {
        [this] { tap("worker1"); },
        [this] { tap(picture("help_icon_0.png")); },
        [this] { tap(picture("tower_data_delete.png")); },
        [this] { tap("worker0"), tap(picture("usa_data_clip_letter.png")); },
        [this] { tap("worker0"), tap(picture("usa_data_edit.png")); },
    };
    for (const auto& goDeeper : ways) {
        SCOPED_TRACE(&goDeeper - ways);
        openTower(*this, kFirstSite);
        goDeeper();
        // Each step back must close exactly one window and pass the dimming on to the one beneath.
        for (int open = windowCount(); open > 0; --open) {
            ASSERT_EQ(windowCount(), open);
            const Node* front = lookFor([](const Node& node) { return dynamic_cast<const Modal*>(&node) != nullptr; });
            EXPECT_THAT(darkWindows(), ElementsAre(front)) << open << " windows";
            back();
        }
    }
}

TEST_F(Towers, APickerOpenedByCodeTakesTheFirstEmptySlot)
{
    startTown();
    // No slot has been tapped when the picker is opened this way, so it has to find one itself.
    // Slot 0 belongs to rabbit 1, so rabbit 24 goes to slot 1.
    scene().addTagged(BuillDetail::create(kFirstSite), TAG_MODAL).showSelectWorker();
    wait(kSettle);
    tap("rabit_24");
    EXPECT_EQ(game().getBuilding(kFirstSite).workers, (std::array{1, 24, kNone}));
}

TEST_F(Towers, EveryWayOutOfThePopupGivesTheFieldBack)
{
    startTown();
    const int site = siteOf(7);
    // The ways share one town and their order matters. The fifth gives the tower its first worker,
    // after which the popup offers main_tower_tap_usa.png in place of the "_no" picture, and the
    // sixth taps that.
    const std::function<void()> ways[] = {
        [this] { tapAt(centre(0, -300)); },
        [this] { tap(picture("main_tower_tap_muki.png")); },
        [this] { tap("infobtn"), closeWindow(*this); },
        [this] { tap(picture("main_tower_tap_usa_no.png")), closeWindow(*this); },
        [this] { tap(picture("main_tower_tap_usa_no.png")), tap("rabit_5"); },
        [this] { tap(picture("main_tower_tap_usa.png")), closeWindow(*this); },
        [this] { tap(picture("main_tower_tap_move.png")), back(); },
        [this] { tap("infobtn"), tap(picture("tower_data_move.png")), back(); },
        [this] { back(); },
    };
    for (const auto& leave : ways) {
        SCOPED_TRACE(&leave - ways);
        openPopup(*this, site);
        leave();
        EXPECT_EQ(windowCount(), 0);
        // Back in the field's ordinary drawing order, with nothing left that keeps touches from
        // the build button.
        EXPECT_EQ(onField(site).globalOrder(), 0);
        EXPECT_TRUE(canReach(tagged(TAG_BUILD_BTN)));
    }
    // Traces of the second and the fifth way, which show that those taps did their work and did
    // not merely close the popup.
    EXPECT_TRUE(onField(site).isFlippedX());
    EXPECT_EQ(game().getWorkingBuillStruct(5).pos, site);
}

TEST_F(Towers, TheWindowFromThePopupBuysAndDismantlesLikeTheOneFromTheList)
{
    startTown();
    const int site = siteOf(7);
    const int lv = game().getBuilding(site).lv;
    // The price depends on the level before the purchase, so it is worked out first.
    const int afterLvup = 50'000 - DataManager::getBuillLvupCoin(lv);
    openPopup(*this, site);
    tap("infobtn");
    tap("lvupbtn");
    tap("gradeupbtn");
    EXPECT_EQ(game().getBuilding(site).lv, lv + 1);
    EXPECT_EQ(coins(), afterLvup);
    EXPECT_EQ(game().getCarrot(), 150 - 30);
    EXPECT_TRUE(isEnabled("worker1"));
    EXPECT_EQ(onField(site).frameName(), named<Sprite>("picture").frameName());

    tap(picture("tower_data_delete.png"));
    tap("rbutton", 2.5f); // and the demolition
    EXPECT_EQ(coins(), afterLvup - 12'000);
    EXPECT_EQ(game().getBuilding(site).kind, kNone);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_TRUE(canReach(tagged(TAG_BUILD_BTN)));
}

TEST_F(Towers, TheWindowTurnsAndMovesItsTower)
{
    startTown({}, buildFreshTown);
    openTower(*this, kFirstSite);
    EXPECT_FALSE(hasPicture("tower_data_delete.png") || has("next"));
    // Two turns, so that the way back to the unmirrored picture is covered too.
    for (const bool mirrored : {true, false}) {
        tap(picture("tower_data_muki.png"), 1.1f);
        EXPECT_EQ(named<Sprite>("picture").isFlippedX(), mirrored);
        EXPECT_EQ(onField(kFirstSite).isFlippedX(), mirrored);
    }
    tap(picture("tower_data_move.png"));
    EXPECT_EQ(windowCount(), 0);
    tap("buildbtn_38");
    tap("rbutton");
    EXPECT_EQ(game().getWorkingBuillStruct(1).pos, 38);
}

TEST_F(Towers, DismantlingCostsCoinsAndPaysTheIncome)
{
    // One coin short of the price. The 90 coins of income waiting in the tower do not count
    // towards it, so the first try is refused and the tower stays.
    startTown([] { setCoins(11'999); });
    openTower(*this, kFirstSite);
    clock.advance(3600);
    tap(picture("tower_data_delete.png"));
    tap("rbutton", 1.1f);
    EXPECT_EQ(audio().timesStarted("se/error.mp3"), 1);
    EXPECT_EQ(game().getBuillNum(), 9);

    setCoins(12'000);
    // The question is still open after the refusal. This time 12,000 are paid and the hour's 90
    // coins remain.
    tap("rbutton");
    EXPECT_EQ(coins(), 90);
    EXPECT_EQ(game().getBuilding(kFirstSite).kind, kNone);
    EXPECT_FALSE(game().isWorkerRabit(1));
    EXPECT_FALSE(has("buill_39") || has("gradeupbtn"));
}

} // namespace
} // namespace test
