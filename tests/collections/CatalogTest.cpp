/*
 * Plays through the rabbit catalogue as a user would: opens it, taps its buttons, waits, and reads
 * labels, pictures and the game's state. Each test starts a town with startTown before it touches
 * a window, and sets money, points or free draws before opening the catalogue. The tests cover
 * sorting, the loading of figures, the price and outcome of draws, the draw paid for by a video,
 * and the point card. What must outlive a restart is checked in the settings file or by loading
 * the save again.
 */
#include "tests/collections/Fixture.h"

#include "collections/RabitList.h"
#include "engine/core/Files.h"
#include "engine/core/Plist.h"
#include "engine/core/Settings.h"

#include "services/Pevmanager.h"

namespace test {
namespace {
using testing::ElementsAre;

struct Catalog : Collections {
    // As a launch after a crash would find it.
    Value stored(std::string_view key) const
    {
        return parsePlist(readFile(folder.path() / Settings::kFileName).value_or(""))[key];
    }
};

TEST_F(Catalog, SortsItsCardsWithoutMakingNewFigures)
{
    startTown([] { game().lvupRabit(0); });
    openCatalog(*this);
    EXPECT_EQ(textOf("num"), "10/40");
    EXPECT_EQ(textOf("num2"), "30/40");
    EXPECT_EQ(cards("rabit2_").size(), 30u);
    EXPECT_EQ(named("rabit_14").position(), (Vec2{70, 1460}));
    EXPECT_EQ(named("rabit2_6").position(), (Vec2{70, 1210}));
    const auto figures = figuresIn("scroll");

    // The orders hold the same ten rabbits. A second tap on `sort2` swaps the two groups, {4, 5,
    // 14, 24} and the rest, and keeps the order within each.
    const std::pair<const char*, std::vector<int>> steps[] = {
        {"sort0", {1, 2, 3, 12, 13, 4, 5, 14, 24, 0}},
        {"sort1", {1, 0, 2, 3, 4, 5, 12, 13, 14, 24}},
        {"sort2", {4, 5, 14, 24, 1, 0, 2, 3, 12, 13}},
        {"sort2", {1, 0, 2, 3, 12, 13, 4, 5, 14, 24}},
    };
    for (const auto& [toggle, order] : steps) {
        tap(toggle, 0);
        EXPECT_EQ(cards("rabit_"), order) << toggle;
        EXPECT_EQ(hasPicture("usalist_select_up.png"), game().getRabitSort() != 0);
    }
    // Compares pointers, so figures that were built anew would fail here even if they looked the
    // same.
    EXPECT_EQ(figuresIn("scroll"), figures);
}

TEST_F(Catalog, FiguresTakeTheSpinnersPlacesOneByOne)
{
    startTown();
    tap(tagged(TAG_RABIT_BTN), 0.5f);
    EXPECT_FALSE(has("loding_14"));
    EXPECT_TRUE(has("loding_16"));

    // The silhouette goes before its figure is due, and the card that comes in its place has another's index.
    game().addRabit(39);
    // The list is rebuilt while some spinners are still waiting for their figures, as the two
    // checks above have shown.
    send("loadRabitList");
    wait(1);
    EXPECT_FALSE(hasPicture("loading.png"));
    EXPECT_FALSE(has("rabit2_39"));
    // Cards named `rabit_` belong to rabbits the player has and show them in colour; those named
    // `rabit2_` show a black silhouette.
    EXPECT_EQ(figuresIn("rabit_39").at(0)->color(), kWhite);
    EXPECT_EQ(figuresIn("rabit2_38").at(0)->color(), kBlack);
}

TEST_F(Catalog, EachDrawIsPaidOnceFromTheRightPurse)
{
    struct Case {
        int kind;
        int freeDraws;
        const char* onButton;
        int coins;
        int gold;
    };
    // A paid draw starts with exactly its price and a free one with nothing, so both purses must
    // end at 0.
    const Case cases[] = {
        {kGachaLow, 0, "10000", 10'000, 0}, {kGachaMiddle, 0, "500", 0, 500}, {kGachaHigh, 0, "1000", 0, 1000},
        {kGachaLow, 2, "2x ", 0, 0},        {kGachaMiddle, 1, "1x ", 0, 0},   {kGachaHigh, 3, "3x ", 0, 0},
    };
    startTown();
    for (const Case& draw : cases) {
        SCOPED_TRACE(draw.onButton);
        setCoins(draw.coins);
        setGold(draw.gold);
        // The other two counters are set to 0, so the sum below speaks for this kind alone: three
        // free draws leave 2, and a paid draw leaves 0.
        game().setFreeGacha0(draw.kind == kGachaLow ? draw.freeDraws : 0);
        game().setFreeGacha1(draw.kind == kGachaMiddle ? draw.freeDraws : 0);
        game().setFreeGacha2(draw.kind == kGachaHigh ? draw.freeDraws : 0);
        openCatalog(*this);
        EXPECT_THAT(textOf(fmt::format("gacha{}", draw.kind), "price"), testing::StartsWith(draw.onButton));

        callRabit(*this, draw.kind);
        EXPECT_EQ(coins(), 0);
        EXPECT_EQ(gold(), 0);
        EXPECT_EQ(game().getFreeGacha0() + game().getFreeGacha1() + game().getFreeGacha2(),
                  std::max(0, draw.freeDraws - 1));
        tap(labelled("OK"));
        closeWindow(*this);
    }
}

TEST_F(Catalog, ADrawThatCostsTooMuchIsRefused)
{
    startTown([] {
        // Each purse is one short of its cheapest draw, 10,000 coins and 500 gold.
        setCoins(9'999);
        setGold(499);
    });
    openCatalog(*this);
    for (const auto& [button, price] : {std::pair{"gacha0", "10,000"}, {"gacha1", "500"}, {"gacha2", "1,000"}}) {
        tap(button);
        tap("rbutton", 0.1f);
        EXPECT_EQ(labelled(price).color(), kRed);
        wait(1);
        tap(labelled(text("quit")));
    }
    EXPECT_EQ(audio().timesStarted("se/error.mp3"), 3);
    EXPECT_EQ(coins(), 9'999);
    EXPECT_EQ(gold(), 499);
    // Only the catalogue is left open, so each refused window has closed.
    EXPECT_EQ(windowCount(), 1);
}

TEST_F(Catalog, ANewRabbitJoinsTheCatalogAndTheSave)
{
    startTown({}, buildFreshTown);
    openCatalog(*this);
    tap("gacha2");
    tap("rbutton", 0.8f);
    EXPECT_EQ(gold(), 1'100);
    // The price is not yet taken here: the gold is still 1,100 and falls to 100 in the next step,
    // so the roll is forced in between.
    random.force({99}); // the highest rarity
    back(2);
    EXPECT_EQ(gold(), 100);
    EXPECT_FALSE(reads("OK"));
    back(0.2f);

    // The fresh town has one rabbit, at index 0, so the one just drawn is at index 1.
    const int no = game().getRabits().at(1).no;
    EXPECT_TRUE(reads(numberedText("rabit_type_", no)));
    tap(labelled("OK"));
    EXPECT_THAT(cards("rabit_"), ElementsAre(1, no));
    EXPECT_FALSE(has(fmt::format("rabit2_{}", no)));
    EXPECT_EQ(textOf("gacha0", "price"), "2000");
    EXPECT_EQ(textOf("gacha_text"), text("gacha_caution"));

    // Reads the save back over the state in memory; a draw that was not saved would be lost here.
    game().load();
    EXPECT_FALSE(game().isEmptyRabit(no));
    EXPECT_EQ(gold(), 100);
}

TEST_F(Catalog, ADuplicateBringsCarrotsByKindAndRarity)
{
    struct Case {
        int kind;
        std::uint32_t roll;
        int carrots;
    };
    const Case cases[] = {{kGachaLow, 0, 5},      {kGachaLow, 99, 10}, {kGachaMiddle, 50, 10},
                          {kGachaMiddle, 99, 20}, {kGachaHigh, 0, 10}, {kGachaHigh, 99, 40}};
    startTown({}, buildFullTown);
    openCatalog(*this);
    for (const Case& draw : cases) {
        setCarrots(0);
        tap(fmt::format("gacha{}", draw.kind));
        EXPECT_TRUE(reads(text("limit_gacha_txt")));
        // The field rolls dice of its own, so these are loaded for every roll of the frames around the draw.
        tap("rbutton", 0.85f);
        for (int i = 0; i < 100; ++i)
            random.force({draw.roll});
        wait(2.5f);
        EXPECT_EQ(game().getCarrot(), draw.carrots);
        EXPECT_TRUE(reads(fmt::format("x{}", draw.carrots)));
        tap(labelled("OK"));
        // Uses up what is left of the 100 forced rolls, so that the next case does not meet them.
        for (int i = 0; i < 100; ++i)
            random.next();
    }
}

TEST_F(Catalog, AWatchedVideoPaysForOneMiddleDrawEvenAfterARestart)
{
    startTown([] { game().setFreeGacha1(1); });
    openCatalog(*this);
    EXPECT_TRUE(hasPicture("gantanhao.png"));
    tap("gacha1");
    tap("videoButton");
    EXPECT_EQ(host.commands.back(), "freemovie");
    // Allows for one second passing between the request and this check.
    EXPECT_NEAR(stored("CD").asInt(), Pevmanager::getNowTime(), 1);

    hostAnswers(hostCode::kFreeDrawVideoWatched);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_FALSE(hasPicture("gantanhao.png"));
    EXPECT_TRUE(stored("free").asBool());

    restart();
    openCatalog(*this);
    tap("gacha1");
    EXPECT_FALSE(isEnabled("videoButton")) << "the time of the request is kept too";
    tap("rbutton", 3.5f);
    EXPECT_EQ(gold(), 3'000);
    // Two free draws were at hand and the one from the video went first, so the counter is still
    // 1.
    EXPECT_EQ(game().getFreeGacha1(), 1);
    EXPECT_FALSE(stored("free").asBool());
    EXPECT_FALSE(Pevmanager::getInstance()->freeFlg);
}

TEST_F(Catalog, TheVideoCoolsDownForADayOfRealTime)
{
    startTown();
    openCatalog(*this);
    tap("gacha1");
    tap("videoButton", kFrame);
    EXPECT_EQ(textOf("cooldownLabel"), "23:59:59");

    // Of the day's 86,400 seconds, 86,390 pass here and 5 more in the wait. A little under 5 are
    // left, which the label rounds down to 4.
    clock.advance(86'390);
    wait(5);
    EXPECT_EQ(textOf("cooldownLabel"), "0:00:04");
    EXPECT_FALSE(isEnabled("videoButton"));
    wait(5);
    EXPECT_TRUE(isEnabled("videoButton"));

    // With the clock set back before the request, the day counts from the window's opening.
    back();
    // Goes back further than the day that has passed, so the request now lies in the future. The
    // 2.5 seconds after the tap are taken from a full day, which gives 23:59:57.
    clock.advance(-200'000);
    tap("gacha1", 2.5f);
    EXPECT_EQ(textOf("cooldownLabel"), "23:59:57");
}

TEST_F(Catalog, ThePointCardPaysItsHighestBoxAndEmpties)
{
    startTown([] { game().setGachaPoint(24); });
    openCatalog(*this);
    EXPECT_FALSE(has("receivebtn"));
    closeWindow(*this);

    // The free draws add up from case to case, each adding one. At 40 points only the middle draw
    // is given and not the low one as well, and at 39 the points above 25 are lost.
    const std::tuple<int, const char*, std::array<int, 3>> cases[] = {
        {25, "btn0", {1, 0, 0}}, {39, "btn0", {2, 0, 0}}, {40, "btn1", {2, 1, 0}}, {51, "btn2", {2, 1, 1}}};
    for (const auto& [points, mark, freeDraws] : cases) {
        SCOPED_TRACE(points);
        game().setGachaPoint(points);
        openCatalog(*this);
        EXPECT_EQ(named("receivebtn").position().x, named(mark).position().x);
        tap("receivebtn");
        tap("rbutton");
        EXPECT_EQ((std::array{game().getFreeGacha0(), game().getFreeGacha1(), game().getFreeGacha2()}), freeDraws);
        EXPECT_EQ(game().getGachaPoint(), 0);
        EXPECT_FALSE(has("receivebtn") || hasPicture("usalist_card_p_clear.png"));
        closeWindow(*this);
    }
}

} // namespace
} // namespace test
