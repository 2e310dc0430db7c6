/*
 * Keeps the owned rabbits, one record for each number, and the prices, limits and rewards of their
 * levels. Lookups by number go through findRabit to change a record and getRabit to read a copy.
 * Level rewards are not stored one by one: they follow from the levels gained so far minus those
 * already rewarded.
 */
#include "state/DataManager.h"

#include "engine/core/Log.h"
#include "state/RuleTools.h"

#include <cmath>

namespace tamro {
namespace {

constexpr std::array kLvupBasePrices{200, 280, 300}; // by rarity

int extraLvs(const RabitStruct& rabit)
{
    return rabit.relationship >= kFullRelationship ? kFullRelationshipExtraLvs : 0;
}

} // namespace

// Points into the list, so the pointer must not be kept across addRabit, which may move the
// records.
RabitStruct* DataManager::findRabit(int no)
{
    return findBy(_saved.rabits, &RabitStruct::no, no);
}

// For a rabbit that is not owned, the copy has level 1 and kNone as its number.
RabitStruct DataManager::getRabit(int no) const
{
    const RabitStruct* rabit = findBy(_saved.rabits, &RabitStruct::no, no);
    return rabit ? *rabit : RabitStruct{};
}

void DataManager::addRabit(int no)
{
    if (!isEmptyRabit(no)) {
        LOG_ASSERTION("Duplicate rabit");
        return;
    }
    if (const RabitDataStruct data = getRabitDataStruct(no); data.no != kNone)
        _saved.rabits.push_back({.no = no, .data = data});
}

int DataManager::getRabitLimitNum(int townLv)
{
    return std::min(townLv, kRabitCount);
}

int DataManager::getRabitLvupCoin(int no) const
{
    const int base = kLvupBasePrices[getRabitDataStruct(no).rarity];
    // Rarity 0 costs 250 at level 1, and at level 3 200 * 1.2769 + 50, truncated to 305.
    return saturate(base * std::pow(kPriceGrowth, getRabit(no).lv - 1) + 50);
}

void DataManager::lvupRabit(int no)
{
    if (RabitStruct* rabit = findRabit(no))
        ++rabit->lv;
}

int DataManager::getRabitMaxLv(const RabitStruct& rabit)
{
    return kMaxLv + extraLvs(rabit);
}

int DataManager::getLvLimit(const RabitStruct& rabit) const
{
    return getLvLimit() + extraLvs(rabit);
}

int DataManager::getTotalRabitLv() const
{
    return sumOf(_saved.rabits, &RabitStruct::lv);
}

int DataManager::getRabitLvupReward() const
{
    // More can have been rewarded than gained when a damaged save has lost a rabbit.
    const int unrewarded = getTotalRabitLv() - getRabitNum() - _saved.rabitLvupReward;
    return std::max(unrewarded, 0) * kGoldPerRabitLv;
}

void DataManager::receiveRabitLvupReward()
{
    _saved.rabitLvupReward = getTotalRabitLv() - getRabitNum();
}

// For sorting: idle rabbits come before workers.
bool DataManager::workAsc(const RabitStruct& a, const RabitStruct& b)
{
    return !dataManager().isWorkerRabit(a.no) && dataManager().isWorkerRabit(b.no);
}

} // namespace tamro
