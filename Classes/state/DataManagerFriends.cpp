#include "state/DataManager.h"

#include "state/RuleTools.h"

namespace tamro {

bool DataManager::hasFriend(int id) const
{
    return entryOf(_saved.hasFriend, id) == 1;
}

void DataManager::setFriend(int id)
{
    setEntry(_saved.hasFriend, id, 1);
}

std::vector<int> DataManager::getFriends() const
{
    std::vector<int> friends;
    for (int id = 0; id < kFriendCount; ++id)
        if (hasFriend(id))
            friends.push_back(id);
    return friends;
}

int DataManager::getFriendNum() const
{
    return static_cast<int>(std::ranges::count(_saved.hasFriend, 1));
}

void DataManager::addSpawnFriendNum(int id)
{
    if (hasIndex(_saved.spawnFriendNum, id))
        increase(_saved.spawnFriendNum[id]);
}

int DataManager::canSpwnFriend() const
{
    struct Rule {
        int id;
        bool holds;
    };
    const auto& progress = _saved.spawnFriendNum;
    // In order of precedence. Visitors 0 and 1 are there from the start, and visitor 2 has no rule.
    const auto rules = std::to_array<Rule>({
        {3, progress[3] >= 3},    // towers of type 0
        {5, progress[5] >= 3},    // towers of type 1
        {6, progress[6] >= 50},   // nothing counts towards this one
        {4, progress[4] >= 3},    // towers of type 2
        {7, progress[7] >= 3000}, // taps since visitor 4 joined
        {8, progress[8] >= 20},   // fevers since visitor 7 joined
        {9, hasFriend(4) && getRabitNum() >= 15},
        {10, hasFriend(9) && getCurrentLv() >= 30},
        {11, getMailTotalNum() >= 100},
    });
    for (const Rule& rule : rules)
        if (rule.holds && !hasFriend(rule.id))
            return rule.id;
    return kNone;
}

} // namespace tamro
