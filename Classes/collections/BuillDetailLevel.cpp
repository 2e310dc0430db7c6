/*
 * Fills the level and grade parts of the detail window and carries out the two purchases made
 * there, levels for coins and grades for carrots. `showLvupbtn` and `showUpgradebtn` add their
 * part if its button is missing, then refresh it. A purchase checks its condition, collects the
 * pending income and only then changes the tower. A new level is refreshed in place, while a new
 * grade ends in a rebuild of the whole window.
 */
#include "collections/BuillDetail.h"

#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "widgets/Details.h"
#include "widgets/Income.h"

namespace tamro {
namespace {

constexpr std::string_view kCoinLabel = "coinLabel";
constexpr std::string_view kStockLabel = "stockLabel";

// The limit is never above `kMaxLv`.
bool isBelowLimit(const BuillStruct& buill)
{
    return buill.lv < dataManager().getLvLimit();
}

// The limit is tested first, so the price is looked up only for a tower that may still grow. Coins
// equal to the price are enough.
bool canLvup(const BuillStruct& buill)
{
    return isBelowLimit(buill) && dataManager().getCoin() >= DataManager::getBuillLvupCoin(buill.lv);
}

bool canUpgrade(const BuillStruct& buill)
{
    return buill.rarity < kMaxRarity && dataManager().getCarrot() >= DataManager::getBuillUpgradeCarrot(buill.rarity);
}

} // namespace

void BuillDetail::addLevelSection()
{
    Node& layer = getChildLayer();
    // One action serves both the tap and the hold: a new level leaves the button in place, so a
    // hold can go on.
    const auto buy = [this] { lvup(); };
    kLvupButton.add(layer, centre(100, -100), buy, buy);
    addLevelBar(layer, /*numberHeight=*/-100, /*barHeight=*/-140, kMaxLv);
    addExplainedFigure(layer, kCoinLabel, centre(-40, -170), text("coinperh_txt", kCoinsPerLvAndHour), 180);
    // At rarity 0 the step is entry 1 of the caps less entry 0. At `kMaxRarity` the minimum keeps
    // the index on the last entry. The text is written only when the section is built, so it
    // changes with the rebuild after an upgrade.
    const int grade = std::min(buill().rarity + 1, kMaxRarity); // of the next upgrade, or of the last
    const int stockStep = kIncomeCaps.at(grade) - kIncomeCaps.at(grade - 1);
    addExplainedFigure(layer, kStockLabel, centre(-60, -285), text("stock_txt", stockStep), 200);
}

void BuillDetail::showLvupbtn()
{
    Node& layer = getChildLayer();
    if (!kLvupButton.isIn(layer))
        addLevelSection();

    const BuillStruct tower = buill();
    const bool canGrow = tower.lv < kMaxLv;
    kLvupButton.showPrice(layer, canGrow ? std::optional(DataManager::getBuillLvupCoin(tower.lv)) : std::nullopt,
                          canLvup(tower));
    showLevel(layer, tower.lv, kMaxLv);
    setChildText(layer, kCoinLabel, text("phour_format", std::to_string(dataManager().getBuillCoinPerHour(_site))));
    setChildText(layer, kStockLabel, std::to_string(dataManager().getMaxIncome(_site)));
    // The caution is for a tower that is stopped by the limit while still below `kMaxLv`. A tower
    // at `kMaxLv` gets none.
    showCaution(layer, canGrow && !isBelowLimit(tower) ? "rabit_lv_caution" : "", 350);
}

void BuillDetail::lvup()
{
    if (!canLvup(buill()))
        return;
    // Collected before the level changes the coins per hour.
    collectPendingIncome(_site);
    // The price must be taken before the level rises: `buill()` reads afresh, so afterwards a step
    // from 5 to 6 would be charged as one from 6.
    send(event::kAddCoin, -DataManager::getBuillLvupCoin(buill().lv));
    dataManager().lvupBuill(_site);
    showLvupbtn();
}

void BuillDetail::addUpgradeButton()
{
    const auto tapped = [this] {
        if (upgrade())
            showNewGrade();
    };
    // A hold refreshes only the grade part, which leaves the button where it is.
    const auto held = [this] {
        if (upgrade())
            showUpgradebtn();
    };
    LTButton& button = kUpgradeButton.add(getChildLayer(), centre(100, -235), tapped, held);

    // Building the window anew takes the button from under the finger, so after a hold that waits for the hold's end.
    button.setOnPressStateChangedToNormalFunc([this, shownGrade = buill().rarity] {
        if (buill().rarity > shownGrade && getCloseOkFlg())
            showNewGrade();
    });
}

void BuillDetail::showUpgradebtn()
{
    Node& layer = getChildLayer();
    if (!kUpgradeButton.isIn(layer))
        addUpgradeButton();

    const BuillStruct tower = buill();
    const int carrots = DataManager::getBuillUpgradeCarrot(tower.rarity);
    kUpgradeButton.showPrice(layer, tower.rarity < kMaxRarity ? std::optional(carrots) : std::nullopt,
                             canUpgrade(tower));
    // The stars stand 40 apart, so rarity 2 has them at -158, -118 and -78. Their names let a
    // refresh add only those that are new.
    for (int i = 0; i <= tower.rarity; ++i) {
        const std::string name = fmt::format("upgradestar_{}", i);
        if (!layer.child(name))
            layer.add(Sprite::fromFrame("usa_data_star.png"))
                .at(centre(40 * static_cast<float>(i) - 158, -235))
                .named(name);
    }
}

bool BuillDetail::upgrade()
{
    if (!canUpgrade(buill()))
        return false;
    collectPendingIncome(_site);
    dataManager().upgradeBuill(_site);
    // Both events follow the change, so whoever hears them finds the new grade.
    send(event::kShowCarrot);
    send(event::kShowBuilding);
    return true;
}

void BuillDetail::showNewGrade()
{
    play(sound::kTowerUpgrade);
    showDetail({}, /*sparkles=*/true);
}

} // namespace tamro
