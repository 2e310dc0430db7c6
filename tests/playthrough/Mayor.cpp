/*
 * Plays the town as a user would: it reads the state to choose a chore and to work out what the
 * chore should leave behind, then acts through taps and drags and compares. The helpers at the top
 * wait for a control, bring it within reach and tap it; the chores for earning and spending are
 * built from them. Expected amounts are worked out before the touches that change them.
 */
#include "tests/playthrough/Mayor.h"

#include "tests/player/Rules.h"
#include "town/Field.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace test {
using namespace tamro;

// --- Hands

void Mayor::await(const std::function<bool()>& condition)
{
    // The condition is looked at before each pause, and forty pauses are allowed; the 41st failed
    // look ends the wait through require.
    constexpr int kMostLooks = 40;
    for (int looks = 0; !condition(); ++looks) {
        require(looks < kMostLooks, "the mayor has waited in vain");
        hurry(kSettle);
    }
}

void Mayor::use(Node& control)
{
    scrollIntoView(control);
    if (!canReach(control))
        hurry(1); // it may be sliding in, or locked from its last tap
    tap(control, 0);
    hurry(kSettle);
}

void Mayor::use(std::string_view name)
{
    await([&] { return has(name); });
    // The node is looked up only after the wait, as it may not exist yet when the call is made.
    use(named(name));
}

void Mayor::usePicture(std::string_view frameName)
{
    await([&] { return hasPicture(frameName); });
    use(picture(frameName));
}

bool Mayor::useOnField(Node& control)
{
    // A drag carries the control towards the centre, by at most kReach along each axis. If the
    // field follows the finger one to one, a control 900 to the right needs two drags of 400; the
    // 100 that are left are below kNearEnough.
    constexpr int kMostDrags = 12;
    constexpr float kReach = 400;
    constexpr float kNearEnough = 150;

    for (int drags = 0; drags < kMostDrags; ++drags) {
        const Vec2 way = centre() - control.worldBox().centre();
        if (std::max(std::abs(way.x), std::abs(way.y)) < kNearEnough)
            break;
        // A drag that begins on a coin or a balloon does not move the field, so each begins somewhere else.
        const Vec2 from = centre(0, 70 * static_cast<float>(drags % 3));
        drag(from, from + Vec2{std::clamp(way.x, -kReach, kReach), std::clamp(way.y, -kReach, kReach)});
    }
    // The frontmost target at that place must be the control itself. Otherwise the tap would go to
    // whatever covers it, so none is made and the caller can skip the chore.
    if (TouchRouter::targetsAt(scene(), placeOf(control)).front().get() != &control)
        return false;
    use(control);
    return true;
}

// --- Earning

void Mayor::takeRewards()
{
    for (const char* button : {"presentsbtn", "newsbtn", "lvupbonusbtn", "RabitLvupBtn", "spawnFriendbtn"}) {
        // A button may still be there after its reward is taken, if more of the same kind are
        // waiting.
        while (has(button)) {
            use(button);
            use(nodeName::kRightButton);
            hurry(1); // the column catches up
        }
    }
    if (has("mailbtn")) {
        const int letters = game().getMailTotalNum();
        use("mailbtn");
        usePicture("main_letters_txt.png");
        EXPECT_EQ(game().getMailTotalNum(), letters + 1);
    }
}

BigInt Mayor::stampLoginCard()
{
    const BigInt gold = game().getGold();
    use("loginbonus");
    use("receive");
    await([this] { return windowCount() == 0 && !has("loginbonus"); });
    return game().getGold() - gold;
}

void Mayor::collectIncome()
{
    for (const BuillStruct& tower : game().getAllBuillStruct()) {
        if (!game().canReceiveIncome(tower.pos))
            continue;
        // This is a lower bound, since income may go on growing while the field is dragged.
        const BigInt due = game().getCoin() + game().getIncome(tower.pos);
        if (useOnField(tagged(TAG_INCOME_BTN_BASE + tower.pos))) {
            EXPECT_GE(game().getCoin(), due);
            EXPECT_FALSE(game().canReceiveIncome(tower.pos));
        }
    }
}

void Mayor::petRabbits()
{
    for (const RabitStruct& rabit : game().getWorkerRabits()) {
        if (rabit.heartPending == 0 || !has(fmt::format("relationship_{}", rabit.no)))
            continue;
        if (!useOnField(named(fmt::format("relationship_{}", rabit.no))))
            continue;
        // rabit still holds the state from before the touch.
        EXPECT_EQ(game().getRabit(rabit.no).relationship, rabit.relationship + 1);
        hurry(kSettle);
        if (has("button0"))
            use("button0");
        // The condition also acts: each look taps near the corner of the screen while a window is
        // open, so windows that follow one another are closed in turn.
        await([this] {
            if (windowCount() > 0)
                tapAt(visibleRect().origin() + Vec2{5, 5}, 0);
            return windowCount() == 0;
        });
        hurry(kSettle);
    }
}

void Mayor::playFever()
{
    use(tagged(TAG_FEVER_BTN));
    use(labelled("取消")); // no video
    ASSERT_TRUE(game().isFeverTime());

    const BigInt coins = game().getCoin();
    Node& button = tagged(TAG_TAP_BTN);
    int taps = 0;
    for (; game().isFeverTime(); ++taps) {
        tap(button, 0);
        frame(0.05f);
    }
    // A third of the total tower level, rounded up: level 4 gives 6 / 3 = 2 coins a tap, and level
    // 7 gives 9 / 3 = 3.
    const int coinsPerTap = (game().getTotalBuillLv() + 2) / 3;
    EXPECT_EQ(game().getCoin(), coins + std::int64_t{taps} * coinsPerTap);
    hurry(1);
    use(nodeName::kCloseMenu);
}

int Mayor::claimAll(std::string_view boardButton, int goldEach)
{
    const BigInt gold = game().getGold();
    int claimed = 0;
    use(boardButton);
    for (; has("receive"); ++claimed)
        use("receive");
    use(nodeName::kCloseMenu);
    EXPECT_GE(game().getGold(), gold + std::int64_t{claimed} * goldEach);
    return claimed;
}

void Mayor::claimMissions()
{
    dailyMissionsClaimed += claimAll("daylymissionbtn", 30);
    claimAll("missionbtn", 300);
}

// --- Spending

void Mayor::buildTower()
{
    const int towers = game().getBuillNum();
    // A new tower costs 100 coins for each one that stands: with 3 towers and 350 coins, 50 are
    // left. A negative rest means that it can't be paid.
    const BigInt left = game().getCoin() - std::int64_t{100} * towers;
    if (towers >= std::min(game().getCurrentLv(), kMostTowers) || left < 0)
        return;

    usePicture("main_con_tower.png");
    use("gachabn");
    int site = kSiteCount / 2;
    // The search goes upwards from the middle site. useOnField does the tapping, so when the loop
    // ends the build button of the chosen site has already been used. Taken sites are ruled out
    // first, before a button is looked up by name.
    while (game().getBuilding(site).kind != kNone || !useOnField(named(fmt::format("buildbtn_{}", site))))
        ++site;
    use(nodeName::kRightButton);
    usePicture(kOkPicture);
    EXPECT_NE(game().getBuilding(site).kind, kNone);
    EXPECT_EQ(game().getCoin(), left);
}

void Mayor::draw(int kind, const BigInt& coins, const BigInt& gold)
{
    // Despite its name, this is the balance expected after paying.
    const auto before = std::tuple(game().getCoin() - coins, game().getGold() - gold);
    const int rabbitsAndCarrots = game().getRabitNum() + game().getCarrot();
    use(fmt::format("gacha{}", kind));
    use(nodeName::kRightButton);
    usePicture(kOkPicture);
    EXPECT_EQ(std::tuple(game().getCoin(), game().getGold()), before);
    // Only the sum has to rise, whether the draw gives a rabbit or carrots.
    EXPECT_GT(game().getRabitNum() + game().getCarrot(), rabbitsAndCarrots);
}

// Gold goes on the middle draw, and the point card is cashed when it is full.
void Mayor::callRabbits()
{
    constexpr int kMiddlePrice = 500;

    usePicture("main_con_usa.png");
    // The price is 1000 coins for each rabbit owned, and the draw is made only if as much again
    // stays for other chores: with 3 rabbits it takes 6000 coins and leaves 3000.
    if (const int price = 1000 * game().getRabitNum(); game().getCoin() >= std::int64_t{2} * price)
        draw(0, price, 0);
    while (game().getGold() >= kMiddlePrice)
        draw(1, 0, kMiddlePrice);
    if (game().getGachaPointPer() >= 100) {
        use("receivebtn");
        use(nodeName::kRightButton);
        draw(2, 0, 0);
        ++freeDrawsUsed;
    }
    use(nodeName::kCloseMenu);
}

void Mayor::trainRabbit()
{
    // The pupil has the lowest level, so if it has reached the limit, no other rabbit can be
    // trained either.
    const RabitStruct pupil = std::ranges::min(game().getRabits(), DataManager::lvAsc);
    const BigInt left = game().getCoin() - game().getRabitLvupCoin(pupil.no);
    if (pupil.lv >= game().getLvLimit() || left < 0)
        return;

    usePicture("main_con_usa.png");
    use(fmt::format("rabit_{}", pupil.no));
    use("lvupbtn");
    EXPECT_EQ(game().getRabit(pupil.no).lv, pupil.lv + 1);
    EXPECT_EQ(game().getCoin(), left);
    back();
    back();
}

void Mayor::tendTower(int site)
{
    // Reads the tower anew at each call, so that the checks see what the last tap has changed.
    const auto tower = [site] { return game().getBuilding(site); };

    usePicture("main_con_tower.png");
    use(fmt::format("buill_{}", site));
    for (const char* purchase : {"gradeupbtn", "lvupbtn", "lvupbtn", "lvupbtn"}) {
        if (const BuillStruct before = tower(); named<Button>(purchase).isEnabled()) {
            use(purchase);
            // A purchase raises either the level or the rarity by one, so the sum serves for both
            // buttons.
            EXPECT_EQ(tower().lv + tower().rarity, before.lv + before.rarity + 1);
        }
    }
    // A tower of rarity 2 has places 0 to 2, so a grade bought above opens a place that can be
    // filled in the same visit. The idle rabbits are read again for each place, since the one just
    // hired is no longer among them.
    for (int slot = 0; slot <= tower().rarity; ++slot) {
        const std::vector<RabitStruct> idle = game().getNonWorkerRabits();
        if (tower().workers.at(slot) != kNone || idle.empty())
            continue;
        use(fmt::format("worker{}", slot));
        use(fmt::format("rabit_{}", idle.front().no));
        EXPECT_EQ(tower().workers.at(slot), idle.front().no);
    }
    back();
    back();
}

} // namespace test
