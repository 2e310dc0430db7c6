/*
 * Sets up the game state with its save store, and applies the rules for coins, carrots, population
 * and town level. The operations change `_saved` in memory, and the level formulas are computed
 * from it on each call.
 */
#include "state/DataManager.h"

#include "state/RuleTools.h"
#include "state/SaveStore.h"
#include "state/Troubles.h"

#include <cmath>

namespace tamro {
namespace {

// The general formula would ask for 110 at level 1.
constexpr int kFirstLvPopulation = 10;
constexpr int kBonusCoinPerLv = 100;
constexpr int kBonusGold = 100;

} // namespace

// `_store` is constructed before `_saved`, so the callback may run only after the members exist.
// Loading comes last.
DataManager::DataManager() : _store(std::make_unique<SaveStore>(getDbPath(), [this] { return getSaveData(); }))
{
    watchKeptFiles();
    makeEncryptDatabase();
    loadConfig();
    load();
}

DataManager::~DataManager() = default;

void DataManager::incTutorialState()
{
    increase(_saved.tutorialState);
}

void DataManager::addCoin(const BigInt& amount)
{
    _saved.totalCoin += amount;
    _saved.coin += amount;
}

void DataManager::addCarrot(int amount)
{
    increase(_saved.carrot, amount);
}

void DataManager::subCarrot(int amount)
{
    // Widened before the minus sign, as negating the lowest int would overflow.
    increase(_saved.carrot, -std::int64_t{amount});
}

void DataManager::addPopulation(int amount)
{
    increase(_saved.population, amount);
}

int DataManager::getNextLvPopulation() const
{
    if (_saved.currentLv == 1)
        return kFirstLvPopulation;
    const auto lv = static_cast<float>(_saved.currentLv);
    // The factor grows by one every four levels: level 4 needs 4 * 1 * 10 + 100 = 140, level 5
    // needs 5 * 2 * 10 + 100 = 200.
    return saturate(lv * std::ceil(lv / 4) * 10 + 100);
}

int DataManager::getPopulationPer() const
{
    return std::min(percent(_saved.population, getNextLvPopulation()), 100);
}

void DataManager::lvup()
{
    increase(_saved.currentLv);
    // Surplus population is not carried over to the next level.
    _saved.population = 0;
}

int DataManager::getLvupBonusCoin(int lv)
{
    return lv * kBonusCoinPerLv;
}

int DataManager::getLvupBonusGold(int /*lv*/)
{
    return kBonusGold;
}

int DataManager::getLvLimit() const
{
    return std::min(_saved.currentLv, kMaxLv);
}

} // namespace tamro
