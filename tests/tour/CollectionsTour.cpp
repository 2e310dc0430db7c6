/*
 * Plays the catalogue, draw, rabbit card and tower windows on every test device and photographs
 * them along the way. Each case starts from a town made by a builder, sometimes altered in a
 * lambda, and goes on by taps, so a step relies on the window that the step before it left open. A
 * shot also checks the labels and buttons then showing. Its picture goes into one folder per
 * device, so two cases using the same picture name would write the same file.
 */
#include "tests/tour/Tour.h"

#include "collections/EditName.h"
#include "tests/player/Collections.h"
#include "tests/towns/Towns.h"
#include "town/Field.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"

namespace test {
namespace {
using namespace tamro;

TEST_P(Tour, CatalogAndDraws)
{
    start(buildFreshTown);
    openCatalog(*this);
    shot("catalog_one");
    tap(picture("help_icon_0.png"));
    shot("catalog_help");
    back();
    tap(picture("help_icon_1.png"));
    shot("catalog_point_help");
    back();
    for (const int kind : {0, 1, 2}) {
        tap(fmt::format("gacha{}", kind), 1.1f);
        shot(fmt::format("draw_window_{}", kind));
        back();
    }
    tap("gacha2");
    tap(nodeName::kRightButton);
    shot("draw_phone");
    wait(2.3f); // a few steps short of the middle
    shot("draw_walk_in");
    // Together with the 2.3 seconds above, this makes 3 seconds since the picture of the phone.
    wait(0.7f);
    shot("draw_new");
    tap(labelled("OK"));

    tap("gacha1");
    tap("videoButton");
    shot("draw_window_limit");
    // Plays the host's part after the tap on the video button: the code reports the video as
    // watched, and the draw goes on from there.
    hostAnswers(hostCode::kFreeDrawVideoWatched);
    // Set before the rabbit is called, so that the duplicate and the point box behind receivebtn
    // start from a known number of points.
    dataManager().setGachaPoint(40);
    callRabit(*this, 1);
    shot("draw_duplicate");
    tap(labelled("OK"));
    tap("receivebtn");
    shot("catalog_point_box");
    back();
    shot("catalog_limit");
    scrollIntoView(named("rabit2_11"));
    shot("catalog_missing");
}

TEST_P(Tour, FullCatalogAndRabbitCard)
{
    // The full town has to come first, as the calls after it change the state it leaves.
    start([] {
        buildFullTown();
        dataManager().setFreeGacha2(2);
        dataManager().cheatRelationship49();
        dataManager().addRelationship(30);
        dataManager().cheatAllMail();
    });
    openCatalog(*this);
    shot("catalog_full");
    tap("gacha2");
    shot("draw_window_complete");
    back();
    tap("sort1");
    shot("catalog_sorted");
    for (const int no : {7, 19, 31, 39}) {
        scrollIntoView(named(fmt::format("rabit_{}", no)));
        shot(fmt::format("catalog_full_{}", no));
    }
    tap("rabit_30");
    shot("card_full");
    tap(picture("usa_data_clip_letter.png"));
    shot("card_letters");
    closeWindow(*this);
    tap(picture("usa_data_edit.png"));
    tap("namebox");
    type("🐰");
    tap(nodeName::kRightButton);
    shot("card_rename");

    // Its buttons stand on its panel, clear of the screen's edges.
    const Rect panel = named<EditName>("modal_layer").getChildLayer().child(nodeName::kFrame)->worldBox();
    for (const char* button : {"window_button_0.png", "window_button_1.png"}) {
        const Rect box = picture(button).worldBox();
        // Two opposite corners are enough: a rectangle that holds both holds the whole button.
        EXPECT_TRUE(panel.contains({box.x, box.y}) && panel.contains({box.right(), box.top()})) << button;
        // The smaller of the gaps at the left and right counts. On a screen from 0 to 640, a
        // button from 8 to 636 leaves 8 and 4, so it fails with 4.
        EXPECT_GE(std::min(box.x - visibleRect().x, visibleRect().right() - box.right()), 5) << button;
    }
}

TEST_P(Tour, ANewTownsWindows)
{
    start(buildFreshTown);
    for (int heart = 0; heart < 10; ++heart)
        dataManager().addRelationship(1);
    clock.advance(3600);
    // Ends the case here if the ten hearts and the hour have not made a letter due, since the
    // letter pictures below depend on it.
    ASSERT_TRUE(dataManager().canReceiveMail());
    dataManager().receiveMail();

    openRabitCard(*this, 1);
    hold(named("lvupbtn"), 1);
    shot("card_one");
    tap(picture("usa_data_clip_letter.png"));
    shot("card_first_letter");
    back();
    back();
    back();
    openTowerList(*this);
    shot("towers_one");
    tap("buill_39");
    shot("tower_one");
    tap("worker0");
    tap("workerbtn");
    back();
    tap("worker0");
    shot("tower_picker_one");
}

TEST_P(Tour, NobodyLeftForTheLowDraw)
{
    start([] {
        buildFreshTown();
        dataManager().setCurrentLv(kRabitCount);
        for (int no = 0; no < kRabitCount; ++no) {
            // Adds each rabbit below the highest rarity that the town does not have yet, and skips
            // those it has. The ones of the highest rarity are not added, so a draw limited to
            // lower rarities finds nobody new.
            if (DataManager::getRabitDataStruct(no).rarity < kMaxRarity && dataManager().isEmptyRabit(no))
                dataManager().addRabit(no);
        }
    });
    openCatalog(*this);
    tap("gacha0");
    tap(nodeName::kRightButton, 0.1f);
    shot("draw_window_refused");
}

TEST_P(Tour, SendingARabbitToWork)
{
    start(buildMiddlingTown);
    openRabitCard(*this, 24);
    shot("card_idle");
    tap("workerbtn");
    tap(tagged(TAG_SITE_BTN_BASE + kFirstSite), 1);
    shot("tower_work_here");
    tap(nodeName::kRightButton);
    openPopup(*this, kFirstSite);
    shot("tower_popup");
}

TEST_P(Tour, TowerListAndDetail)
{
    start(buildMiddlingTown);
    openTowerList(*this);
    shot("towers");
    tap(picture("help_icon_0.png"));
    shot("towers_help");
    back();
    tap("buill_39");
    // Moves the game's clock on by 27 hours, 46 minutes and 40 seconds while the window is open.
    // The wait after it runs the frames in which the window can take up the new time.
    clock.advance(100'000);
    wait(kSettle);
    shot("tower_detail");
    tap(picture("help_icon_0.png"));
    shot("tower_help");
    back();
    tap("worker1", 1.5f);
    shot("tower_picker");
    tap("rabit_4");
    hold(named("lvupbtn"), 3);
    tap("gradeupbtn");
    shot("tower_upgraded");
    tap(picture("tower_data_delete.png"));
    shot("tower_dismantle");
}

TEST_P(Tour, FullTowerList)
{
    start(buildFullTown);
    openTowerList(*this);
    shot("towers_full");
    drag(centre(0, -300), centre(0, 130));
    shot("towers_full_tiles");
    // The button is named after the building's pos, not after its index 11 in the list.
    tap(fmt::format("buill_{}", dataManager().getAllBuillStruct().at(11).pos));
    shot("tower_long_name");
}

} // namespace
} // namespace test
