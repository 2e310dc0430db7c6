/*
 * Works out what a tower has earned from the time since it was last emptied, so no running total
 * is stored. The level gives an hourly rate, the workers add a share of it, and the rate per
 * second times the elapsed seconds is the income, held between 0 and the cap of the grade.
 * Emptying a tower only restarts its clock.
 */
#include "state/DataManager.h"

#include "state/RuleTools.h"
#include "state/Utils.h"

namespace tamro {
namespace {

float workerBonus(const BuillStruct& buill)
{
    float bonus = 0;
    for (const int no : buill.workers) {
        if (no != kNone)
            bonus += Tables::getWorkerBonus(no, buill.kind);
    }
    return bonus;
}

} // namespace

int DataManager::getBuillCoinPerHour(int site) const
{
    return getBuilding(site).lv * kCoinsPerLvAndHour;
}

// The bonus is a fraction of the base: level 3 earns 60 an hour, and a bonus of 0.5 makes that 90.
int DataManager::getTotalCoinPerHour(int site) const
{
    const auto base = static_cast<float>(getBuillCoinPerHour(site));
    return saturate(base + base * workerBonus(getBuilding(site)));
}

float DataManager::getTotalCoinPerSec(int site) const
{
    return static_cast<float>(getTotalCoinPerHour(site)) / 60 / 60;
}

int DataManager::getMaxIncome(int site) const
{
    const int grade = getBuilding(site).rarity;
    return kIncomeCaps[hasIndex(kIncomeCaps, grade) ? grade : 0];
}

int DataManager::getIncome(int site) const
{
    const BuillStruct buill = getBuilding(site);
    if (buill.pos == kNone)
        return 0;
    const auto elapsed = static_cast<float>(Utils::now() - buill.incomeTime);
    // A clock that was set back makes the elapsed time negative, and the lower bound turns that
    // into 0.
    return std::clamp(saturate(elapsed * getTotalCoinPerSec(site)), 0, getMaxIncome(site));
}

int DataManager::getIncomePer(int site) const
{
    return percent(getIncome(site), getMaxIncome(site));
}

// Hands out no coins, so getIncome has to be read before this call.
void DataManager::receiveIncome(int site)
{
    if (BuillStruct* buill = findBuill(site))
        buill->incomeTime = Utils::now();
}

int DataManager::getMaxIncomeTime(int site) const
{
    const int secondsToFill = saturate(static_cast<float>(getMaxIncome(site)) / getTotalCoinPerSec(site));
    return secondsUntil(getIncomeTime(site) + secondsToFill, Utils::now());
}

int DataManager::getMaxIncomeTime() const
{
    int longest = 0;
    for (const BuillStruct& buill : _saved.buildings)
        longest = std::max(longest, getMaxIncomeTime(buill.pos));
    return longest;
}

} // namespace tamro
