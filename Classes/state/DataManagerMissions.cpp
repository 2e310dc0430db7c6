/*
 * Counts what the player does, both for daily missions and for achievements that last. One call to
 * addDailyMissionValue can feed both: it raises today's count and, for some missions, a lasting
 * total that getAchievementValue reads. Daily numbers are stored under their UTC date, so a new
 * day reads 0 without a reset. An achievement has a saved level, which picks the goal its value is
 * measured against. The reward getters only name amounts; nothing here pays them out.
 */
#include "state/DataManager.h"

#include "state/RuleTools.h"
#include "state/Utils.h"

#include <fmt/core.h>

namespace tamro {
namespace {

// By mission index. The first goal, 6, belongs to kMissionRewards, which counts rewards taken
// rather than play.
constexpr std::array<int, kDailyMissionSlots> kDailyGoals{6, 20, 500, 4, 3, 2, 2, 2, 1, 1, 1};
constexpr int kAllMissionsGold = 300;
constexpr int kMissionGold = 30;
constexpr int kAchievementGold = 300;

// The visitor who is drawn by taps, once the other one has joined.
constexpr int kTapFriend = 7;
constexpr int kTapFriendIntroducer = 4;

// These values index the saved levels and ACHIEVEMENT_GOALS, so another order would attach saved
// levels to the wrong achievements.
enum Achievement {
    kTaps,
    kRabitLvs,
    kBuillLvs,
    kTownLv,
    kLoginDays,
    kCollections,
    kRelationship,
    kFevers,
    kFriends,
    kRabits,
    kCoinsEarned,
    kBoxes,
    kNewspapers,
    kFullRelationships,
};

int todaysNumber(const DailyNumbers& days, int mission)
{
    const auto day = days.find(Utils::todayUtc());
    return day != days.end() ? entryOf(day->second, mission) : 0;
}

} // namespace

std::string DataManager::getDailyMissionName(int mission)
{
    return fmt::format("date_{}_{}", Utils::todayUtc(), mission);
}

void DataManager::addDailyMissionValue(int mission)
{
    // The subscript below does not check its index, so a mission outside the goals has to stop
    // here.
    if (!hasIndex(kDailyGoals, mission))
        return;
    increase(_saved.dailyMissionValue[Utils::todayUtc()][mission]);
    switch (mission) {
    case kMissionIncome:
        increase(_saved.totalIncomeGetNum);
        break;
    case kMissionBox:
        increase(_saved.totalBoxPresentNum);
        break;
    case kMissionNews:
        increase(_saved.totalNewsNum);
        break;
    case kMissionTap:
        _saved.totalTapNum += 1;
        if (hasFriend(kTapFriendIntroducer))
            addSpawnFriendNum(kTapFriend);
        break;
    default:
        break;
    }
}

// Carries the date, so the same mission has a different name on another day.
int DataManager::getDailyMissionValue(int mission)
{
    // Stamps the day of the last look, which is why this getter is not const.
    _saved.dailyMissionDate = Utils::todayUtc();
    return todaysNumber(_saved.dailyMissionValue, mission);
}

int DataManager::getDailyMissionGoal(int mission)
{
    // The 1 for an unknown mission keeps getDailyMissionPercent from dividing by zero.
    return hasIndex(kDailyGoals, mission) ? kDailyGoals[mission] : 1;
}

int DataManager::getDailyMissionReward(int mission)
{
    return mission == kMissionRewards ? kAllMissionsGold : kMissionGold;
}

// Not capped: 5 of 20 gives 25, and 30 of 20 gives 150.
double DataManager::getDailyMissionPercent(int mission)
{
    return static_cast<double>(getDailyMissionValue(mission)) / getDailyMissionGoal(mission) * 100;
}

int DataManager::getReceivedDailyMission(int mission) const
{
    return todaysNumber(_saved.receivedDailyMission, mission);
}

void DataManager::setReceivedDailyMission(int mission, int flag)
{
    // Counts one reward taken on each call, whatever the mission and the flag, so a reward should
    // be recorded once.
    addDailyMissionValue(kMissionRewards);
    setEntry(_saved.receivedDailyMission[Utils::todayUtc()], mission, flag);
}

int DataManager::getAchievementLv(int type) const
{
    return entryOf(_saved.achievementLvs, type);
}

void DataManager::setAchievementLv(int type, int lv)
{
    setEntry(_saved.achievementLvs, type, lv);
}

BigInt DataManager::getAchievementValue(int type) const
{
    switch (type) {
    case kTaps:
        return _saved.totalTapNum;
    case kRabitLvs:
        return getTotalRabitLv();
    case kBuillLvs:
        return _saved.maxBuillLv;
    case kTownLv:
        return _saved.currentLv;
    case kLoginDays:
        return _saved.loginBonusTotalDay;
    case kCollections:
        return _saved.totalIncomeGetNum;
    case kRelationship:
        return getTotalRelationShip();
    case kFevers:
        return _saved.totalFeverNum;
    case kFriends:
        return getFriendNum();
    case kRabits:
        return getRabitNum();
    case kCoinsEarned:
        return _saved.totalCoin;
    case kBoxes:
        return _saved.totalBoxPresentNum;
    case kNewspapers:
        return _saved.totalNewsNum;
    case kFullRelationships:
        return getMaxRelationShipNum();
    default:
        return 0;
    }
}

BigInt DataManager::getAchievementGoal(int type) const
{
    // The index stops at 4, so an achievement at level 5 keeps showing its last goal.
    const int lv = std::min(getAchievementLv(type), kMaxAchievementLv - 1);
    return BigInt::parse(entryOf(entryOf(ACHIEVEMENT_GOALS, type), lv)).value_or(1);
}

double DataManager::getAchievementPercent(int type) const
{
    return getAchievementValue(type).toDouble() / getAchievementGoal(type).toDouble() * 100;
}

int DataManager::getAchievementReward(int /*type*/)
{
    return kAchievementGold;
}

// A finished achievement still meets its last goal, so without the level test it would offer a
// reward for ever.
bool DataManager::hasAchievementReward() const
{
    for (int type = 0; type < kAchievementCount; ++type)
        if (getAchievementLv(type) < kMaxAchievementLv && getAchievementValue(type) >= getAchievementGoal(type))
            return true;
    return false;
}

} // namespace tamro
