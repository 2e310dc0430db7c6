/*
 * Raises the town's level and hands out the rewards for it and for the rabbits' levels.
 * showLvupHeader() pays nothing itself: it raises the level and asks for the bonus button in the
 * side column, and the coins and gold come when the player confirms the window behind that button.
 * Levels reached and bonuses taken are tracked apart in DataManager, so several bonuses can wait
 * at once. Both windows read the reward from DataManager, pay it through events, mark it as taken
 * and save, and then bring the side button up to date and close.
 */
#include "hud/UILayer.h"

#include "engine/actions/Actions.h"
#include "hud/Pieces.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "state/Utils.h"
#include "town/Main.h"
#include "widgets/Modal.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

// The banner stays for 3 seconds, moves up by 100 in half a second and then removes itself, so the
// caller need not keep hold of it.
void addBanner(Node& scene, int level)
{
    Sprite& banner = scene.addTagged(Sprite::fromFile("main_lvup_header.png"), TAG_LVUP_BANNER);
    banner.at(centre().x, visibleRect().top() - banner.height() / 2);
    addLevel(banner, {210, 80}, level);
    banner.run(sequence(delay(3), moveBy(0.5f, {0, 100}), removeSelf()));
}

// A limit that rises with the town's level, as it was and as it is now.
void addUnlock(Node& content, float right, std::string_view key, int before, int after)
{
    // `right` is the column's distance from the centre of the screen, negative for a column on the
    // left.
    content.add(caption(key, 16)).at(centre(right, 40));
    content.add(Sprite::fromFrame("lvup_arrow.png")).at(centre(right, 10));
    // The old number ends 20 to the left of the arrow's middle and the new one begins 20 to the
    // right of it, so longer numbers grow away from the arrow.
    content.add(label(std::to_string(before), 30)).anchored(anchor::kRight).at(centre(right - 20, 10));
    content.add(label(std::to_string(after), 30, kSalmon)).anchored(anchor::kLeft).at(centre(right + 20, 10));
    if (after == before)
        content.add(label(fmt::format("[{}]", text("max")), 16, kSalmon)).at(centre(right, -12));
}

// The old value is what the level before allowed. At level 5, below the caps, the tower column
// reads 4 and 5. Once level - 1 has reached kMostBuills, both numbers are capped to the same value
// and addUnlock() adds the "max" mark.
void addUnlocks(Node& content, int level)
{
    const int lvLimit = dataManager().getLvLimit();
    content.add(Sprite::fromFrame("lvup_limits.png")).at(centre(0, 35));
    addUnlock(content, -150, "tower_num", std::min(level - 1, kMostBuills), std::min(level, kMostBuills));
    addUnlock(content, 0, "rabit_num", DataManager::getRabitLimitNum(level - 1), DataManager::getRabitLimitNum(level));
    addUnlock(content, 150, "rabit_maxlv", std::min(level - 1, lvLimit), std::min(level, lvLimit));
}

void addBonusPanel(Node& content, int level)
{
    constexpr Color kGoldAmount{223, 151, 0};

    Sprite& panel = content.add(Sprite::fromFrame("lvup_bonus.png")).at(centre(0, -80));
    const auto addAmount = [&panel](float x, int amount, Color color) {
        panel.add(label(std::to_string(amount), 30, color)).anchored(anchor::kLeft).at(x, panel.height() / 2 - 10);
    };
    addAmount(70, DataManager::getLvupBonusCoin(level), kBrown);
    addAmount(240, DataManager::getLvupBonusGold(level), kGoldAmount);
}

void addRabitReward(Node& content, Vec2 middle, int gold)
{
    Sprite& levels = content.add(Sprite::fromFrame("lvup_bonus_bg.png")).at(middle + Vec2{0, 50});
    levels.add(Sprite::fromFrame("lvup_bonus_icon.png")).centred();
    // Only the gold is passed in, so the levels gained are worked back from it: three times
    // kGoldPerRabitLv shows as 3.
    Label& gained = levels.add(label(Utils::formatNumber(gold / kGoldPerRabitLv), 30));
    gained.anchored(anchor::kRight).at(330, levels.height() / 2);

    Sprite& purse = content.add(Sprite::fromFrame("bonus_window_bg.png")).at(middle + Vec2{0, -100});
    purse.add(Sprite::fromFrame("bonus_window_coin_gold.png")).centred();
    Label& amount = purse.add(label(Utils::formatNumber(gold), 30, kGoldText));
    amount.anchored(anchor::kRight).at(180, purse.height() / 2 - 10);
    content.add(caption("rabit_lvup_txt", 20)).wrapped(400).aligned(TextAlign::Centre).at(middle + Vec2{0, -20});
}

} // namespace

void UI::showLvupHeader()
{
    play(sound::kCollectionStar);
    if (!dataManager().canLvup())
        return;
    // The level must go up before the calls below, since the bonus button and the banner both read
    // the state again.
    dataManager().lvup();
    send(event::kShowPopulation);
    send(event::kShowLv);
    showLvupBonusBtn();
    Main::continueTutorialAt(cue::kLevelReached);
    addBanner(*parent(), dataManager().getCurrentLv());
}

// With four bonuses taken and the town at level 6, the window is for level 5, and level 6 has to
// wait for the next opening.
void UI::showLvupWindow()
{
    play(sound::kRewardWindow);
    Modal& window = openRewardWindow(TAG_MODAL, {470, 350}, centre());
    addCentredOk(window, [this, &window] { receiveLvupBonus(window); });

    // Bonuses are taken one by one, the oldest first.
    const int level = dataManager().getReceiveLvupBonus() + 1;
    Layer& content = window.getChildLayer();
    Sprite& picture = content.add(Sprite::fromFile("lvup_img.png")).at(centre(0, 247));
    addSparkle(picture);
    addLevel(picture, {245, 150}, level);
    addBonusPanel(content, level);
    content.add(caption("lvup_txt", 20)).at(centre(0, 110));
    addUnlocks(content, level);
}

void UI::receiveLvupBonus(Modal& window)
{
    DataManager& data = dataManager();
    if (!data.canReceiveLvupBonus())
        return;
    // Found in the same way as in showLvupWindow(), so that the sums paid are those shown. It has
    // to be read before the bonus is marked as taken below.
    const int level = data.getReceiveLvupBonus() + 1;
    send(event::kAddGold, DataManager::getLvupBonusGold(level));
    send(event::kAddCoin, DataManager::getLvupBonusCoin(level));
    data.receiveLvupBonus();
    data.save();
    // The button stays in the column if a further bonus is still waiting.
    showLvupBonusBtn();
    window.close(true);
}

void UI::showRabitLvupWindow()
{
    play(sound::kRewardWindow);
    const Vec2 middle = centre(0, -50);
    Modal& window = openRewardWindow(TAG_WINDOW, {470, 400}, middle);
    Layer& content = window.getChildLayer();

    addMayorPortrait(content, middle + Vec2{0, 280});
    addCentredOk(window, [this, &window] {
        // The reward is read again at the tap and must be sent before the next call marks it as
        // received.
        send(event::kAddGold, dataManager().getRabitLvupReward());
        dataManager().receiveRabitLvupReward();
        dataManager().save();
        showRabitLvupBtn();
        window.close(true);
    });

    content.add(caption("congrats", 30)).aligned(TextAlign::Centre).at(middle + Vec2{0, 130});
    addLine(content, middle + Vec2{0, 100});
    addRabitReward(content, middle, dataManager().getRabitLvupReward());
}

} // namespace tamro
