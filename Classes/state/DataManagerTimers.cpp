/*
 * Decides when the timed offers are due again: the newspaper, the gift box, the two offers with a
 * fixed pause, the login card and the fever. Most keep one saved moment, which a can or is method
 * compares with the clock and a receive or reset method moves on. The login card compares UTC days
 * instead. The fever has two parts, the seconds left while it runs and the moment it was last seen
 * running, from which both recharge waits are counted.
 */
#include "state/DataManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "state/RuleTools.h"
#include "state/Utils.h"

namespace tamro {
namespace {

constexpr int kBaseNewsPopulation = 10;
constexpr int kBaseBoxCoins = 200;
constexpr int kOfferPauseSeconds = 300;
constexpr std::array<int, kLoginCardDays> kLoginGold{30, 30, 50, 50, 200};
constexpr int kFeverRechargeSeconds = 3600;
constexpr int kFreeRechargeSeconds = 10;

// The visitor who is drawn by fevers, once the other one has joined.
constexpr int kFeverFriend = 8;
constexpr int kFeverFriendIntroducer = 7;

// Strict, so a time set to now has not passed until the next second.
bool hasPassed(EpochSeconds time)
{
    return time < Utils::now();
}

} // namespace

// For the newspaper, the gift box and the next look for a letter.
EpochSeconds DataManager::nextDeliveryTime()
{
    return Utils::now() + 60 + roll(300);
}

bool DataManager::canReceiveNewsPapar() const
{
    return hasPassed(_saved.newspaparTime);
}

void DataManager::receiveNewsPapar()
{
    _saved.newspaparTime = nextDeliveryTime();
}

// A rabbit adds its level times 1, 2 or 3 by rarity: level 5 at rarity 2 adds 15 to the news
// population.
int DataManager::getRabitNewsBonusMag(int no)
{
    return getRabitDataStruct(no).rarity + 1;
}

int DataManager::getRabitNewsBonus(int no) const
{
    return getRabit(no).lv * getRabitNewsBonusMag(no);
}

int DataManager::getNewsBonus() const
{
    return kBaseNewsPopulation +
           sumOf(_saved.rabits, [this](const auto& rabit) { return getRabitNewsBonus(rabit.no); });
}

bool DataManager::canReceiveBox() const
{
    return hasPassed(_saved.boxTime);
}

void DataManager::receiveBox()
{
    _saved.boxTime = nextDeliveryTime();
}

// In percent for each level: 10, 15 or 20 by rarity.
int DataManager::getRabitSpecialBonusMag(int no)
{
    return getRabitDataStruct(no).rarity * 5 + 10;
}

int DataManager::getRabitSpecialBonus(int no) const
{
    return getRabit(no).lv * getRabitSpecialBonusMag(no);
}

int DataManager::getSpecialBonus() const
{
    // A double, so that the product with the base cannot overflow int. Level 5 at rarity 2 and
    // level 4 at rarity 0 give 100 + 40 percent, so 200 coins become 480.
    const double extraPercent =
        sumOf(_saved.rabits, [this](const auto& rabit) { return getRabitSpecialBonus(rabit.no); });
    return saturate(kBaseBoxCoins + kBaseBoxCoins * extraPercent / 100);
}

bool DataManager::isShowInterstitial() const
{
    return hasPassed(_saved.interstitalTime);
}

void DataManager::resetInterstitial()
{
    _saved.interstitalTime = Utils::now() + kOfferPauseSeconds;
}

bool DataManager::isShowMovie() const
{
    return hasPassed(_saved.movieTime);
}

void DataManager::resetMovie()
{
    _saved.movieTime = Utils::now() + kOfferPauseSeconds;
}

bool DataManager::canReceiveLoginBonus() const
{
    // After the clock is set back there is no bonus until the day is later than the saved one.
    return _saved.loginBonusDate < Utils::todayUtc();
}

// Counts the days taken on the card. A full card stays at 5 for the rest of its last day and
// starts again at 0 once a new bonus is due, which is why this getter changes the state.
int DataManager::getLoginBonusDay()
{
    if (canReceiveLoginBonus() && _saved.loginBonusDay >= kLoginCardDays)
        _saved.loginBonusDay = 0;
    return _saved.loginBonusDay;
}

void DataManager::receiveLoginBonus()
{
    increase(_saved.loginBonusTotalDay);
    // Has to come before the date is set: with today's date in place, a full card would not start
    // again and the day would become 6.
    _saved.loginBonusDay = getLoginBonusDay() + 1;
    _saved.loginBonusDate = Utils::todayUtc();
}

// The day counts from 0, so day 4 gives 200. A day outside the card gives the gold of the first.
int DataManager::getLoginBonusGoldNum(int day)
{
    return kLoginGold[hasIndex(kLoginGold, day) ? day : 0];
}

void DataManager::startFeverTime()
{
    if (hasFriend(kFeverFriendIntroducer))
        addSpawnFriendNum(kFeverFriend);
    increase(_saved.totalFeverNum);
    addDailyMissionValue(kMissionFever);
    _saved.feverTime = kFeverSeconds;
    _saved.feverCureTime = Utils::now();
}

// Moves the cure time along with every step, so the recharge starts when the fever ends and not
// when it began.
void DataManager::subFeverTime(float seconds)
{
    _saved.feverTime -= seconds;
    _saved.feverCureTime = Utils::now();
}

// While a fever runs, this is what is left of it, without the recharge that follows.
float DataManager::waitAfterFever(int rechargeSeconds) const
{
    if (isFeverTime())
        return _saved.feverTime;
    return static_cast<float>(secondsUntil(_saved.feverCureTime + rechargeSeconds, Utils::now()));
}

float DataManager::getWaitFeverTime() const
{
    return waitAfterFever(kFeverRechargeSeconds);
}

float DataManager::getWaitFreeTime() const
{
    return waitAfterFever(kFreeRechargeSeconds);
}

int DataManager::getFeverPer() const
{
    // The gauge empties during a fever, with 4 of 10 seconds left giving 40, and fills again
    // afterwards: a wait of 900 out of 3600 seconds gives 75.
    if (isFeverTime())
        return saturate(_saved.feverTime / kFeverSeconds * 100);
    // A clock that was set back makes the wait longer than a whole recharge.
    return std::max(saturate(getWaitFeverTime() / -kFeverRechargeSeconds * 100 + 100), 0);
}

void DataManager::setNotification() const
{
    if (!getTutorialEndFlg())
        return;
    constexpr int kHalfDay = 12 * 3600;
    const int toMidnight = Utils::timeTomorrowUtc();
    // The next noon is half a day before the coming midnight, or half a day after it if today's
    // noon is over: 50000 seconds to midnight give 6800, and 10000 give 53200.
    const int toNoon = toMidnight > kHalfDay ? toMidnight - kHalfDay : toMidnight + kHalfDay;
    LOG_DEBUG("notification time {}, noon in {}, fever in {}", getMaxIncomeTime(), Utils::intToHMS(toNoon),
              getWaitFeverTime());
}

} // namespace tamro
