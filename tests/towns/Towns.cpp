/*
 * Brings a new game to a known state by calling the operations of the shared DataManager in a
 * fixed order. The larger towns start from buildFreshTown and raise it further, which works
 * because the levelling and placing helpers go from what is already there up to a target. Purses
 * are set after the building and levelling, so that whatever those did to them is evened out.
 */
#include "tests/towns/Towns.h"

#include "state/DataManager.h"

#include <algorithm>
#include <numeric>

namespace test {
using namespace tamro;
namespace {

constexpr int kColumns = 11;

// All sites, the nearest to the first site first.
std::vector<int> sitesFromTheCentre()
{
    std::vector<int> sites(kSiteCount);
    std::iota(sites.begin(), sites.end(), 0);
    // Site 39 is column 6 of row 3, both counted from 0. Sites 28 and 38 are both at squared
    // distance 1, and the stable sort keeps them in numeric order after 39.
    std::ranges::stable_sort(sites, {}, [](int site) {
        const int across = site % kColumns - kFirstSite % kColumns;
        const int up = site / kColumns - kFirstSite / kColumns;
        return across * across + up * up;
    });
    return sites;
}

void reachLv(int lv)
{
    while (dataManager().getCurrentLv() < lv) {
        dataManager().lvup();
        dataManager().receiveLvupBonus();
    }
}

void placeTowers(int count, int lv)
{
    DataManager& game = dataManager();
    const std::vector<int> sites = sitesFromTheCentre();
    // Carries on from the towers that stand, which must fill the first places of the sorted list;
    // the fresh town's one is at place 0.
    for (int i = game.getBuillNum(); i < count; ++i)
        game.setBuilding(i % kBuillKindCount, sites[i]);
    for (const BuillStruct& buill : game.getAllBuillStruct())
        while (game.getBuilding(buill.pos).lv < lv)
            game.lvupBuill(buill.pos);
}

void upgrade(int site, int grade)
{
    while (dataManager().getBuilding(site).rarity < grade)
        dataManager().upgradeBuill(site);
}

void raiseRabits(int lv)
{
    DataManager& game = dataManager();
    for (const RabitStruct& rabit : game.getRabits())
        while (game.getRabit(rabit.no).lv < lv)
            game.lvupRabit(rabit.no);
    game.receiveRabitLvupReward();
}

// The towers take turns, so that none has a second worker before all have one.
void employ(int count)
{
    DataManager& game = dataManager();
    const auto rabits = game.getRabits();
    const auto towers = game.getAllBuillStruct();
    // Needs at least one tower, and no fewer rabbits than count. With 30 towers, index 30 goes to
    // tower 0 as its second worker, in slot 1.
    for (int i = 0; i < count; ++i)
        game.setWorker(towers[i % towers.size()].pos, i / game.getBuillNum(), rabits[i].no);
}

void fillPurses(int coins, int gold, int carrots)
{
    DataManager& game = dataManager();
    // Adds the difference, which is negative if the purse holds too much.
    game.addCoin(coins - game.getCoin());
    game.addGold(gold - game.getGold());
    game.addCarrot(carrots - game.getCarrot());
}

} // namespace

void buildFreshTown()
{
    DataManager& game = dataManager();
    game.addRabit(1);
    placeTowers(1, 1);
    employ(1);
    reachLv(2);
    game.addRelationship(1);
    fillPurses(5'200, 1'100, 0);
    while (!game.getTutorialEndFlg())
        game.incTutorialState();
}

void buildMiddlingTown()
{
    DataManager& game = dataManager();
    buildFreshTown();
    reachLv(12);
    placeTowers(9, 3);
    const auto towers = game.getAllBuillStruct();
    for (std::size_t i = 0; i < towers.size(); i += 3)
        upgrade(towers[i].pos, 1);
    for (const int no : {0, 2, 3, 12, 13, 4, 5, 14, 24})
        game.addRabit(no);
    raiseRabits(2);
    employ(6);
    while (game.canSpwnFriend() != kNone)
        game.setFriend(game.canSpwnFriend());
    fillPurses(50'000, 3'000, 150);
}

void buildFullTown()
{
    DataManager& game = dataManager();
    buildFreshTown();
    reachLv(50);
    placeTowers(30, 30);
    for (const BuillStruct& buill : game.getAllBuillStruct())
        upgrade(buill.pos, kMaxRarity);
    // The fresh town's rabbit already has its place and is passed over.
    for (int no = 0; no < kRabitCount; ++no)
        if (game.isEmptyRabit(no))
            game.addRabit(no);
    raiseRabits(30);
    employ(kRabitCount);
    for (int id = 0; id < kFriendCount; ++id)
        game.setFriend(id);
    fillPurses(1'000'000'000, 100'000, 5'000);
}

} // namespace test
