/*
 * Draws a rabbit in two stages: a rarity is rolled from the odds of the rank, then one rabbit is
 * picked evenly from a candidate list for that rarity. The list may hold extra entries for the
 * pickup rabbit of the day, or be cut down to rabbits already owned. A draw changes the saved
 * points and may fix the day's pickup, but leaves the roster to the caller.
 */
#include "state/DataManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "state/RuleTools.h"
#include "state/Utils.h"

namespace tamro {
namespace {

using Odds = std::array<int, kMaxRarity + 1>; // percent for each rarity

// Each row must add up to 100, or rollRarity could run past its end.
constexpr std::array<Odds, 3> kOddsByRank{{{80, 20, 0}, {35, 50, 15}, {25, 40, 35}}};
constexpr Odds kOddsOfOtherRanks{100, 0, 0};

constexpr int kTutorialRabit = 1;
constexpr int kPickupRank = 2;
constexpr int kPickupExtraEntries = 2;
constexpr int kLowestRankPoints = 1;
constexpr int kOtherRankPoints = 5;

// Walks down the row, taking off each share that the roll exceeds or equals. With 35, 50, 15 a
// roll of 90 leaves 55, then 5, which is below 15 and gives rarity 2. A share of 0 can't be hit.
int rollRarity(const Odds& odds)
{
    int rarity = 0;
    for (int rest = roll(100); rest >= odds[rarity]; ++rarity)
        rest -= odds[rarity];
    return rarity;
}

std::vector<int> rabitsOfRarity(int rarity)
{
    std::vector<int> numbers;
    for (const RabitDataStruct& row : Tables::RABIT_DATA)
        if (row.rarity == rarity)
            numbers.push_back(row.no);
    return numbers;
}

} // namespace

int DataManager::gacha(int rank)
{
    // Draws during the tutorial have a fixed result and earn no points.
    if (!getTutorialEndFlg())
        return kTutorialRabit;
    increase(_saved.gachaPoint, rank == 0 ? kLowestRankPoints : kOtherRankPoints);

    const Odds& odds = hasIndex(kOddsByRank, rank) ? kOddsByRank[rank] : kOddsOfOtherRanks;
    // Once the roster has as many rabbits as the town has levels, draws give only rabbits already
    // owned. An empty roster is exempt, as it would leave no candidates.
    const bool ownedOnly = isGachaLvLimit() && !_saved.rabits.empty();
    // At rank 0, rarity 2 has no chance, so a player limited to owned rabbits who has only that
    // rarity gets one of them directly.
    const auto canBeRolled = [&odds](const RabitStruct& rabit) { return odds[rabit.data.rarity] > 0; };
    // The rolls below would never end.
    if (ownedOnly && std::ranges::none_of(_saved.rabits, canBeRolled))
        return pickOne(_saved.rabits).no;

    std::vector<int> candidates;
    // A rarity without candidates is rolled again, which in effect shares its odds among the
    // others in proportion.
    while (candidates.empty()) {
        const int rarity = rollRarity(odds);
        LOG_DEBUG("rank {} rarity {}", rank, rarity);
        candidates = gachaCandidates(rank, rarity, ownedOnly);
    }
    return pickOne(candidates);
}

int DataManager::getGachaOdds(int rank, int rarity)
{
    // Throws std::out_of_range for a rank without a row, where gacha falls back to other odds.
    return kOddsByRank.at(rank).at(rarity);
}

std::vector<int> DataManager::gachaCandidates(int rank, int rarity, bool ownedOnly)
{
    const int pickup = getPickupIndex();
    std::vector<int> candidates = rabitsOfRarity(rarity);
    // The pickup is added whatever rarity was rolled. If it belongs to that rarity it has three
    // entries: among ten such rabbits, 3 of 12, or 25 percent.
    if (rank == kPickupRank)
        candidates.insert(candidates.end(), kPickupExtraEntries, pickup);
    // Filtering comes last so that it also removes a pickup the player doesn't own.
    if (ownedOnly)
        std::erase_if(candidates, [this](int no) { return isEmptyRabit(no); });
    return candidates;
}

int DataManager::getPickupIndex()
{
    const int today = Utils::todayUtc();
    if (_saved.pickupDate == today && _saved.pickupIndex != kNone)
        return _saved.pickupIndex;

    std::vector<int> missing;
    // Searches from the highest rarity down and stops at the first with a rabbit still missing. If
    // none is missing, any rabbit of the highest rarity may be chosen.
    for (int rarity = kMaxRarity; rarity >= 0 && missing.empty(); --rarity)
        missing = filtered(rabitsOfRarity(rarity), [this](int no) { return isEmptyRabit(no); });
    _saved.pickupDate = today;
    _saved.pickupIndex = pickOne(missing.empty() ? rabitsOfRarity(kMaxRarity) : missing);
    return _saved.pickupIndex;
}

int DataManager::getGachaPointPer() const
{
    return percent(_saved.gachaPoint, kFullGachaPoint);
}

bool DataManager::isNormalGachaCompleted() const
{
    // Rabbits of the highest rarity are left out, so this can hold while some of them are still
    // missing.
    return std::ranges::none_of(
        RABIT_DATA, [this](const RabitDataStruct& row) { return row.rarity < kMaxRarity && isEmptyRabit(row.no); });
}

} // namespace tamro
