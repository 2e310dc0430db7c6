/*
 * Tries the shop on a fresh town with 1100 gold, from a purchase to the way out. Purchases go
 * through confirm() and the answer to its question, and are judged by gold, coins, open windows
 * and sounds. The terms are loaded through http(), while the refund help goes to the browser.
 */
#include "scenes/Shop.h"
#include "engine/ui/ListView.h"
#include "hud/UIHeader.h"
#include "services/TranslateManager.h"
#include "state/EventNames.h"
#include "tests/player/Player.h"
#include "tests/towns/Towns.h"
#include "widgets/Tags.h"

#include <gmock/gmock.h>

namespace test {
namespace {
using namespace tamro;

class ItemShop : public testing::Test, public Player {
protected:
    ItemShop() { start(buildFreshTown); }
};

TEST_F(ItemShop, SellsCoinsOnlyForGoldThatIsThere)
{
    Shop& shop = show(Shop::create(0));
    // Item 7 costs 50 gold and item 8 costs 4000, so 4001 leaves 1 and 3999 is refused. The
    // refusal comes last because it leaves a window open, and the loop asserts that none is open
    // when a case begins.
    const struct {
        int item;
        int gold;
        const char* answer;
        int goldAfter;
        int coinsGained;
    } cases[] = {
        {7, 50, "yes", 0, 1000},
        {8, 4001, "yes", 1, 100'000},
        {7, 50, "no", 50, 0},
        {8, 3999, "yes", 3999, 0},
    };
    for (const auto& [item, gold, answer, goldAfter, coinsGained] : cases) {
        SCOPED_TRACE(gold);
        ASSERT_EQ(windowCount(), 0);
        // Adding the difference sets the exact amount: the first case adds 50 - 1100 = -1050.
        dataManager().addGold(gold - dataManager().getGold());
        const BigInt coins = dataManager().getCoin();
        shop.confirm(item);
        wait(kSettle);
        tap(labelled(text(answer)));
        EXPECT_EQ(dataManager().getGold(), goldAfter);
        EXPECT_EQ(dataManager().getCoin(), coins + coinsGained);
    }
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(audio().timesStarted("se/error.mp3"), 1);
}

TEST_F(ItemShop, ItsCrossAndTheBackKeyLeadToANewTown)
{
    show(Shop::create(0));
    EXPECT_EQ(named<ListView>("scroll").scrolled(), 0);
    EXPECT_FALSE(canReach(tagged(TAG_LV_BTN)));
    tap(picture("window_x.png"), 1);
    EXPECT_EQ(scene().name(), nodeName::kMainScene);

    show(Shop::create(1));
    EXPECT_EQ(named<ListView>("scroll").scrolled(), 1150 - 540);
    back(1);
    EXPECT_EQ(scene().name(), nodeName::kMainScene);
    // 1100 becomes 1101: after two shops have come and gone, the event is still answered just
    // once.
    send(event::kAddGold, 1);
    EXPECT_EQ(dataManager().getGold(), 1'101);
}

TEST_F(ItemShop, OpensItsTermsAndTheRefundHelpOfThePlayersLanguage)
{
    show(Shop::create(0)).kiyakuWebView();
    wait(kSettle);
    EXPECT_EQ(http().requests.back().url, "http://server.test/kiyakuw/");
    tap(nodeName::kCloseMenu);
    EXPECT_EQ(windowCount(), 0);

    Shop::refundWebView();
    dataManager().setLanguageType(kLanguageJapanese);
    Shop::refundWebView();
    EXPECT_THAT(browser().opened,
                testing::ElementsAre(testing::EndsWith("/2479637?hl=en"), testing::EndsWith("/2479637?hl=ja")));
}

} // namespace
} // namespace test
