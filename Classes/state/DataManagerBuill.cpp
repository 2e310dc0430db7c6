/*
 * Places, moves, removes, levels and upgrades towers, which are looked up by their site in
 * `_saved.buildings`. Building and upgrading also record the best grade reached for each kind, and
 * building draws a visitor closer. Removing or moving a tower leaves a newly drawn decoration on
 * the site it vacates.
 */
#include "state/DataManager.h"

#include "state/RuleTools.h"
#include "state/Utils.h"

#include <cmath>

namespace tamro {
namespace {

// The first tower is free, and with three standing the next costs 300.
constexpr int kPricePerPlacedTower = 100;
constexpr std::array kUpgradeCarrots{30, 100}; // by present grade
constexpr int kImpossibleUpgradeCarrots = 1000;
// Indexed by type, and must agree with the rules in canSpwnFriend, where visitors 3, 5 and 4 wait
// for towers of types 0, 1 and 2.
constexpr std::array kFriendDrawnByType{3, 5, 4}; // the visitor whom each type of tower brings closer

} // namespace

// Null when the site has no tower. The pointer leads into the vector, so don't keep it across an
// insertion or removal.
BuillStruct* DataManager::findBuill(int site)
{
    return findBy(_saved.buildings, &BuillStruct::pos, site);
}

BuillStruct DataManager::getBuilding(int site) const
{
    const BuillStruct* buill = findBy(_saved.buildings, &BuillStruct::pos, site);
    return buill ? *buill : BuillStruct{};
}

int DataManager::getBgNo(int site) const
{
    return entryOf(_saved.bgNo, site);
}

int DataManager::getBuildPrice() const
{
    return kPricePerPlacedTower * getBuillNum();
}

int DataManager::setBuilding(int kind, int site)
{
    addSpawnFriendNum(kFriendDrawnByType[getBuillDataStruct(kind).type]);
    setHasBuillType(kind, 0);
    // The income clock starts at the moment of building.
    _saved.buildings.push_back({.kind = kind, .pos = site, .incomeTime = Utils::now()});
    return getTotalBuillLv();
}

void DataManager::transferBuilding(int from, int to)
{
    setEntry(_saved.bgNo, from, SavedState::drawDecoration());
    if (BuillStruct* buill = findBuill(from))
        buill->pos = to;
}

void DataManager::deleteBuilding(int site)
{
    setEntry(_saved.bgNo, site, SavedState::drawDecoration());
    std::erase_if(_saved.buildings, [site](const BuillStruct& buill) { return buill.pos == site; });
}

void DataManager::setBuildingDirection(bool mirrored, int site)
{
    if (BuillStruct* buill = findBuill(site))
        buill->direction = mirrored ? 1 : 0;
}

int DataManager::getBuillLvupCoin(int lv)
{
    // Unlike a rabbit's price, this one passes through single precision.
    return saturate(static_cast<float>(200 * std::pow(kPriceGrowth, lv - 1)) + 50.0f);
}

int DataManager::lvupBuill(int site)
{
    if (BuillStruct* buill = findBuill(site))
        ++buill->lv;
    return getTotalBuillLv();
}

int DataManager::getTotalBuillLv()
{
    // The record only rises, so deleting towers lowers the returned sum but not `maxBuillLv`.
    const int total = sumOf(_saved.buildings, &BuillStruct::lv);
    _saved.maxBuillLv = std::max(_saved.maxBuillLv, total);
    return total;
}

int DataManager::getBuillUpgradeCarrot(int rarity)
{
    return hasIndex(kUpgradeCarrots, rarity) ? kUpgradeCarrots[rarity] : kImpossibleUpgradeCarrots;
}

void DataManager::upgradeBuill(int site)
{
    BuillStruct* buill = findBuill(site);
    if (!buill || buill->rarity >= kMaxRarity)
        return;
    // The price depends on the grade before the upgrade, so pay before raising it: 30 carrots from
    // grade 0, 100 from grade 1. Whether the player has enough is for the caller to check.
    subCarrot(getBuillUpgradeCarrot(buill->rarity));
    ++buill->rarity;
    setHasBuillType(buill->kind, buill->rarity);
}

bool DataManager::hasBuillType(int kind, int rarity) const
{
    // The entry holds the best grade reached, so having grade 2 also counts as having grades 0 and
    // 1.
    return hasIndex(_saved.hasBuillType, kind) && _saved.hasBuillType[kind] >= rarity;
}

void DataManager::setHasBuillType(int kind, int rarity)
{
    // Without this test, building a new grade 0 tower would wipe out a better grade already
    // recorded.
    if (!hasBuillType(kind, rarity))
        setEntry(_saved.hasBuillType, kind, rarity);
}

int DataManager::getHasBuillTypeNum() const
{
    // Counts the grades reached: entries of -1, 0 and 2 add 0, 1 and 3, which makes 4.
    return sumOf(_saved.hasBuillType, [](int bestGrade) { return bestGrade + 1; });
}

bool DataManager::workerAsk(const BuillStruct& a, const BuillStruct& b)
{
    // A static comparator has no object of its own, so it asks the singleton for the worker
    // counts.
    return dataManager().getWorkerNum(a.pos) < dataManager().getWorkerNum(b.pos);
}

} // namespace tamro
