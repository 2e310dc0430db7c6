/*
 * Plays the town's modes for building, moving and placing workers, and the dismantling of a tower,
 * through taps and the back key, then compares the game's state with the nodes on screen. A
 * typical test starts a prepared town, enters a mode through a fixture helper, picks a site and
 * answers the window that opens. The modes hide the town's usual controls, so tests that leave one
 * end in expectPlainTown, which catches whatever the mode left behind.
 */
#include "tests/player/Collections.h"
#include "tests/town/InTown.h"

#include "services/TranslateManager.h"
#include "state/EventNames.h"
#include "town/Buill.h"

namespace test {
namespace {
using namespace tamro;

constexpr int kNextSite = 40;

class Building : public InTown {
protected:
    void enterBuildMode()
    {
        tap(picture("main_con_tower.png"));
        tap("gachabn");
    }
    void enterMoveMode()
    {
        tapFirstTower();
        tap(picture("main_tower_tap_move.png"));
    }
    // For rabbit 0, which must be idle.
    void enterWorkMode()
    {
        openRabitCard(*this, 0);
        tap("workerbtn");
    }
};

TEST_F(Building, APaidSiteGetsTheDrawnTowerAfterTheShow)
{
    start(buildFreshTown);
    enterBuildMode();
    // A buildbtn_ is the button of a site open for choice, a buillbtn_ that of a standing tower.
    // Site 39 is taken, so it gets no buildbtn_.
    EXPECT_FALSE(has("buildbtn_39"));
    drag(placeOf(named("buildbtn_40")), centre(0, 50));
    EXPECT_EQ(windowCount(), 0);

    tap("buildbtn_40");
    // The 7 has to be queued before the tap that draws the tower. That tap waits 0 seconds, so the
    // price (5200 - 100 = 5100) and the tower are shown to be settled before the show has played.
    random.force({7});
    tap(nodeName::kRightButton, 0);
    EXPECT_EQ(game().getCoin(), 5100);
    EXPECT_EQ(game().getBuilding(kNextSite).kind, 7);

    for (int i = 0; i < 7; ++i)
        back();
    EXPECT_FALSE(hasPicture(kOkPicture));
    wait(0.2f);
    EXPECT_TRUE(reads(text("tower_7")));
    EXPECT_FALSE(hasPicture("tower_gacha_fence.png") || hasPicture("tower_gacha_shovel.png") || has("effect_0"));
    EXPECT_EQ(audio().timesStarted("se/se_tessurin_se_sound12.mp3"), 4);

    tap(picture(kOkPicture));
    EXPECT_EQ(tagged<Buill>(TAG_BUILDING_BASE + kNextSite).frameName(), "tower_07_0.png");
    EXPECT_FALSE(has("newbuill"));
    expectPlainTown();
}

TEST_F(Building, LeavingTheGameDuringTheShowKeepsTheTowerThatWasPaidFor)
{
    start(buildFreshTown);
    enterBuildMode();
    tap("buildbtn_40");
    tap(nodeName::kRightButton, 2);
    restart();
    EXPECT_EQ(game().getCoin(), 5100);
    // No draw was forced, so this asks for a tower on the site without naming its kind.
    EXPECT_TRUE(has("buillbtn_40"));
    expectPlainTown();
}

TEST_F(Building, AChosenSiteComesToTheCentreAndLeavesItsPriceClear)
{
    start(buildFreshTown);
    enterBuildMode();
    // 0.3 and 2 are the zooms at which pinching stops. Sites 0 at (1000, 900) and 76 at (5000,
    // 3600) lie far apart on the field, so centring is tried near its edges too.
    for (const auto& [site, zoom] : {std::pair{0, 0.3f}, {10, 0.3f}, {67, 0.3f}, {76, 0.3f}, {40, 2.0f}}) {
        field().view().setZoom(zoom);
        field().centreOn(site, false);
        tap(fmt::format("buildbtn_{}", site));
        const Vec2 middle = field().world().toWorld().apply(Field::getPosition(site) + Vec2{0, 200});
        EXPECT_LT((middle - centre()).length(), 1) << site;
        EXPECT_FALSE(tagged(TAG_BASIS_BASE + site).worldBox().overlaps(labelled(text("here")).worldBox())) << site;
        back();
    }
}

TEST_F(Building, AMoveIsRefusedOneCoinShortAndAcceptedAtItsPrice)
{
    start([] {
        buildFreshTown();
        // Leaves 49 coins against a price of 50: the first try fails, one added coin lets the
        // second through, and the purse ends at 0.
        game().subCoin(game().getCoin() - 49);
    });
    enterMoveMode();
    tap("buildbtn_40");
    tap(nodeName::kRightButton, 1.1f);
    EXPECT_EQ(audio().timesStarted("se/error.mp3"), 1);
    EXPECT_EQ(game().getBuilding(kNextSite).kind, kNone);

    send(event::kAddCoin, 1);
    // The refusal left the window open, so the same button can be tapped again without choosing
    // the site anew.
    tap(nodeName::kRightButton);
    EXPECT_EQ(game().getCoin(), 0);
    EXPECT_EQ(game().getBuilding(kNextSite).workers[0], 1);
    // The name is rabit_, the worker's place in the tower, then the site: the same worker, still
    // in place 0, now belongs to site 40.
    EXPECT_TRUE(has("rabit_0_40"));
    EXPECT_FALSE(has("rabit_0_39") || has("buillbtn_39"));
    EXPECT_TRUE(tagged<Sprite>(TAG_BUILDING_BASE + kFirstSite).frameName().starts_with("bg_obj_"));
    expectPlainTown();
}

TEST_F(Building, NoAndTheBackKeyBothReturnToChoosingASite)
{
    start(buildFreshTown);
    enterBuildMode();
    for (const bool byKey : {false, true}) {
        tap("buildbtn_40");
        EXPECT_TRUE(scene().child(TAG_HEADER)->isVisible());
        byKey ? back() : tap(labelled(text("no")));
        EXPECT_EQ(windowCount(), 0);
        EXPECT_FALSE(scene().child(TAG_HEADER)->isVisible());
        EXPECT_EQ(tagged(TAG_BASIS_BASE + kNextSite).globalOrder(), 0);
        EXPECT_EQ(countNamed(nodeName::kWindow), 1) << "the mode's cross";
    }
    EXPECT_EQ(game().getCoin(), 5200);
}

TEST_F(Building, EveryModeIsLeftByItsCrossAndByTheBackKey)
{
    start([] {
        buildFreshTown();
        game().addRabit(0);
        // Frees the first tower's one place; with the tower full, chooseWorkPlace would find no
        // site button to tap.
        game().removeWorker(1);
    });
    const auto chooseWorkPlace = [this] {
        enterWorkMode();
        wait(kSettle);
        EXPECT_EQ(tagged(TAG_BUILDING_BASE + kFirstSite).globalOrder(), 1);
        tap(tagged(TAG_SITE_BTN_BASE + kFirstSite));
        EXPECT_EQ(windowCount(), 1);
    };
    const std::function<void()> modes[] = {[this] { enterBuildMode(); }, [this] { enterMoveMode(); },
                                           [this] { enterWorkMode(); }, chooseWorkPlace};
    for (const auto& enter : modes) {
        for (const bool byKey : {false, true}) {
            enter();
            EXPECT_FALSE(scene().child(TAG_TAP_BTN)->isVisible());
            // For chooseWorkPlace a single press has to end both the open window and the mode,
            // unlike in build mode, where the back key returns from the window to the choice of a
            // site.
            byKey ? back(1.1f) : tap(tagged(TAG_MODE_CANCEL), 1.1f);
            expectPlainTown();
        }
    }
}

TEST_F(Building, AFeverThatEndsDuringAModeLeavesTheButtonsToTheMode)
{
    start(buildFreshTown);
    enterMoveMode();
    hostAnswers(hostCode::kFeverVideoWatched, 11);
    tap(nodeName::kCloseMenu);
    EXPECT_FALSE(scene().child(TAG_UI)->isVisible());
    back();
    expectPlainTown();
}

TEST_F(Building, OnlyTowersWithAFreePlaceTakeAWorker)
{
    start([] {
        buildFreshTown();
        game().addRabit(0);
    });
    enterWorkMode();
    EXPECT_TRUE(reads(text("work_select2")));
    EXPECT_EQ(countTagged(TAG_SITE_BTN_BASE + kFirstSite), 0);
    back();

    // The upgrade adds a second place, so rabbit 0 lands in workers[1] and appears as rabit_1_39
    // beside the first worker.
    game().upgradeBuill(kFirstSite);
    enterWorkMode();
    tap(tagged(TAG_SITE_BTN_BASE + kFirstSite));
    tap(nodeName::kRightButton);
    EXPECT_EQ(game().getBuilding(kFirstSite).workers[1], 0);
    EXPECT_TRUE(has("rabit_1_39"));
    expectPlainTown();
}

TEST_F(Building, ADismantledTowerGoesUpInSmokeThatTheBackKeyCannotClear)
{
    start([] {
        buildMiddlingTown();
        game().setBuildingDirection(true, kFirstSite);
    });
    openTower(*this, kFirstSite);
    tap(picture("tower_data_delete.png"));
    tap(nodeName::kRightButton, 0);
    EXPECT_EQ(game().getBuilding(kFirstSite).kind, kNone);

    // The tower is already gone from the game's state; the back key must not cut short the smoke,
    // and the sprite in it keeps the mirrored direction set above.
    back(1);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_TRUE(named<Sprite>("newbuill").isFlippedX());
    EXPECT_TRUE(has("effect_4"));
    wait(1.5f);
    EXPECT_FALSE(has("newbuill") || has("effect_4"));
    expectPlainTown();
}

} // namespace
} // namespace test
