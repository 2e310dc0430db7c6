/*
 * Drives the rabbit's card through taps on a simulated town and checks the labels, the game state
 * and the windows behind it. The fixture adds a check of which rabbit is shown and a way to type a
 * name. The tests cover the arrows, buying levels, starting and leaving work, letters and names.
 * Several depend on what was opened first, because the arrows walk the list the card was opened
 * from and a change has to reach the windows below.
 */
#include "tests/collections/Fixture.h"

#include "engine/ui/EditBox.h"
#include "state/Utils.h"
#include "town/Field.h"

namespace test {
namespace {

struct RabitCard : Collections {
    // Compares with the rabbit's numbered default name, so it also fails once the rabbit has been
    // renamed.
    bool shows(int no) const { return textOf("rabitname") == numberedText("rabit_", no); }

    void enterName(std::string_view name)
    {
        tap("namebox");
        // Backspace deletes before the cursor, so the cursor has to stand at the end or the loop
        // would never empty the box.
        press(Key::End, 0);
        while (!named<EditBox>("namebox").text().empty())
            press(Key::Backspace, 0);
        type(name);
        tap("rbutton", 1.1f);
    }
};

TEST_F(RabitCard, ArrowsWalkTheCatalogAsItIsSorted)
{
    startTown([] { game().setRabitSort(3); });
    openRabitCard(*this, 5);
    tap("previous");
    EXPECT_FALSE(has("previous"));
    // Rabbits without work come first (4, 5, 14, 24), then the workers. The ninth tap on "next"
    // lands on rabbit 13, the last, whose tile is checked below.
    for (const int no : {4, 5, 14, 24, 1, 0, 2, 3, 12}) {
        EXPECT_TRUE(shows(no)) << no;
        tap("next");
    }
    EXPECT_FALSE(has("next"));

    // The catalog still hears of the close.
    tap("lvupbtn");
    closeWindow(*this);
    EXPECT_EQ(textOf("rabit_13", "lvlabel"), "Lv.3");
}

TEST_F(RabitCard, FromATowerItsArrowsWalkTheWorkers)
{
    // Rabbit 1 already holds slot 0, so the arrows have exactly 1 and 24 to walk.
    startTown([] { game().setWorker(kFirstSite, 1, 24); });
    openPopup(*this, kFirstSite);
    tap(picture("main_tower_tap_usa.png"));
    EXPECT_TRUE(shows(1) && !has("previous"));
    tap("next");
    EXPECT_TRUE(shows(24) && !has("next"));
    closeWindow(*this);
    EXPECT_EQ(windowCount(), 0);

    openTower(*this, kFirstSite);
    tap("worker1");
    tap("previous");
    EXPECT_TRUE(shows(1));
}

TEST_F(RabitCard, HoldingBuysLevelsUntilTheCoinsRunOut)
{
    // The tap pays 276 and the hold pays 305 and 338, which takes the rabbit from level 2 to 5.
    // The 375 left do not cover the next price of 376.
    startTown([] { setCoins(276 + 305 + 338 + 375); }); // one coin short of the fourth level
    openRabitCard(*this, 4);
    EXPECT_EQ(textOf("rabit_caution"), text("rabit_work_caution"));
    tap("lvupbtn");
    EXPECT_EQ(textOf("coinlabel"), "305");
    hold(named("lvupbtn"), 4);
    EXPECT_EQ(game().getRabit(4).lv, 5);
    EXPECT_EQ(coins(), 375);
    EXPECT_EQ(textOf("bonusCoinLabel"), "+50%");
    EXPECT_FALSE(isEnabled("lvupbtn"));
}

TEST_F(RabitCard, HoldingStopsAtTheTownsLevel)
{
    startTown();
    openRabitCard(*this, 1);
    EXPECT_FALSE(has("rabit_caution"));
    hold(named("lvupbtn"), 4);
    EXPECT_EQ(game().getRabit(1).lv, 12);
    EXPECT_EQ(textOf("rabit_caution"), text("rabit_lv_caution"));
}

TEST_F(RabitCard, AFullHeartRaisesTheCapByTen)
{
    // Rabbit 0 ends with a full heart and rabbit 1 without one, so the caps of 60 and 50 can be
    // compared in one town.
    const auto befriend = [] {
        game().cheatRelationship49();
        game().addRelationship(0);
    };
    startTown(befriend, buildFullTown);
    openRabitCard(*this, 1);
    for (const auto& [no, cap] : {std::pair{1, 50}, {0, 60}}) {
        hold(named("lvupbtn"), 6);
        EXPECT_EQ(game().getRabit(no).lv, cap);
        EXPECT_EQ(textOf("coinlabel"), "MAX");
        EXPECT_EQ(hasPicture("usa_data_level_plus.png"), cap == 60);
        EXPECT_FALSE(has("rabit_caution"));
        tap("next");
    }
}

TEST_F(RabitCard, LeavingWorkPaysTheTowersIncomeAndRefreshesTheWindowsBehind)
{
    startTown();
    openTower(*this, kFirstSite);
    tap("worker0");
    clock.advance(3600);
    // Read before the tap, because leaving work pays the income out and sets it back to 0.
    const int income = game().getIncome(kFirstSite);
    tap("workerbtn");
    EXPECT_EQ(coins(), 50'000 + income);
    EXPECT_EQ(game().getIncome(kFirstSite), 0);
    EXPECT_FALSE(game().isWorkerRabit(1));
    EXPECT_EQ(textOf("workerbtn", "label"), text("select"));
    EXPECT_EQ(textOf("rabit_caution"), text("rabit_work_caution"));
    // The tower window and the tile in the list were both open under the card and must show the
    // empty slot without being reopened.
    EXPECT_TRUE(figuresIn("worker0").empty());
    EXPECT_EQ(named("buill_39").child<Label>("//num")->text(), "x 0");
}

TEST_F(RabitCard, AnIdleRabbitChoosesATowerOnTheField)
{
    startTown();
    openRabitCard(*this, 4);
    tap("workerbtn");
    EXPECT_EQ(windowCount(), 0);

    const auto chooseTower = [this] { tap(tagged(TAG_SITE_BTN_BASE + kFirstSite), 1.1f); };
    chooseTower();
    tap(labelled(text("no")));
    EXPECT_FALSE(game().isWorkerRabit(4));

    chooseTower();
    // The hour passes while the question is open. What the tower earned until then is paid on the
    // answer, before the new worker counts.
    clock.advance(3600);
    const int income = game().getIncome(kFirstSite);
    tap("rbutton");
    EXPECT_EQ(game().getBuilding(kFirstSite).workers, (std::array{1, 4, kNone}));
    EXPECT_EQ(coins(), 50'000 + income);
    openCatalog(*this);
}

TEST_F(RabitCard, LettersShowOnceTheyHaveArrived)
{
    startTown({}, buildFreshTown);
    openRabitCard(*this, 1);
    // The fresh town has a single rabbit, so neither arrow has anywhere to go.
    EXPECT_FALSE(hasPicture("usa_data_clip_letter.png") || has("next") || has("previous"));
    closeWindow(*this);

    game().cheatAllMail();
    tap("rabit_1");
    tap(picture("usa_data_clip_letter.png"));
    for (int letter = 0; letter < kMailsPerRabit; ++letter)
        EXPECT_TRUE(reads(TranslateManager::getInstance()->getMailTxt(1, letter)));
    EXPECT_TRUE(reads(Utils::intToDate(Utils::now(), "en")));
}

TEST_F(RabitCard, ANameIsStoredUnlessItCannotBeShown)
{
    startTown();
    openRabitCard(*this, 1);
    tap(picture("usa_data_edit.png"));
    // A name with a bad part is refused whole: "a🐰b🥕" does not become "ab". The other two are a
    // UTF-8 sequence cut short and an encoded surrogate, which have no character to show and are
    // reported as "?".
    for (const auto& [name, refused] : {std::pair{"a🐰b🥕", "🐰🥕"}, {"a\xC3", "?"}, {"\xED\xA0\x80", "?"}}) {
        enterName(name);
        EXPECT_EQ(textOf("errortext"), refused);
        EXPECT_TRUE(shows(1));
    }
    // Names are cut to eight characters, not bytes: Z, o, ë, space, 小, 白, space, a.
    enterName("Zoë 小白 and more");
    EXPECT_EQ(textOf("rabitname"), "Zoë 小白 a");
    closeWindow(*this);
    EXPECT_EQ(textOf("rabit_1", "namelabel"), "Zoë 小白 a");

    tap("rabit_1");
    tap(picture("usa_data_edit.png"));
    // Eight wide characters pass the length limit but are the hardest to fit on the tile.
    enterName("一二三四五六七八");
    closeWindow(*this);
    EXPECT_LT(named("rabit_1").child("namelabel")->boundingBox().width, 90) << "inside the card's border";

    tap("rabit_1");
    tap(picture("usa_data_edit.png"));
    // An empty name brings the default one back.
    enterName("");
    EXPECT_TRUE(shows(1));
}

} // namespace
} // namespace test
