/*
 * Runs the hearts that rabbits offer and the letters that fondness unlocks. A heart is set pending
 * on a random worker, and addRelationship clears it and raises the fondness, of which every ten
 * points unlock a letter, up to five. canReceiveMail looks for a sender when the delivery time has
 * come and keeps the number in the mailbox, until receiveMail empties the box and dates the
 * letter. A date of 0 marks a letter as not yet received.
 */
#include "state/DataManager.h"

#include "engine/core/Random.h"
#include "state/RuleTools.h"
#include "state/Utils.h"

#include <utility>

namespace tamro {
namespace {

constexpr std::size_t kMaxPendingHearts = 4;
constexpr int kRelationshipPerStage = 10; // each stage brings a fuller heart picture and one more letter
constexpr int kLastTutorialStateWithInstantHearts = 20;

} // namespace

bool DataManager::canSpawnRelationship() const
{
    return _saved.relationshipTime < Utils::now();
}

// Up to tutorial state 20 the time is just now, so the next heart may come as soon as the clock
// moves on.
void DataManager::resetRelationshipTime()
{
    _saved.relationshipTime = Utils::now();
    if (getTutorialState() > kLastTutorialStateWithInstantHearts)
        _saved.relationshipTime += 60 + roll(120);
}

void DataManager::spawnRelationship()
{
    const std::vector<RabitStruct> workers = getWorkerRabits();
    if (workers.empty())
        return;
    findRabit(pickOne(workers).no)->heartPending = 1;

    // Pending hearts of all rabbits count, not only those of workers. A fifth makes one of the
    // five lose its heart at random, perhaps the one just chosen.
    const auto waiting = filtered(_saved.rabits, [](const RabitStruct& rabit) { return rabit.heartPending == 1; });
    if (waiting.size() > kMaxPendingHearts)
        findRabit(pickOne(waiting).no)->heartPending = 0;
}

void DataManager::addRelationship(int no)
{
    RabitStruct* rabit = findRabit(no);
    if (!rabit)
        return;
    // Goes on past kFullRelationship; the readers cap it or compare with >=.
    ++rabit->relationship;
    rabit->heartPending = 0;
    addDailyMissionValue(kMissionHeart);
}

// From 0 to 5: fondness 9 gives 0, 37 gives 3, and 64 gives 5.
int DataManager::getHertNo(int relationship)
{
    return std::min(relationship, kFullRelationship) / kRelationshipPerStage;
}

int DataManager::getTotalRelationShip() const
{
    return sumOf(_saved.rabits, &RabitStruct::relationship);
}

int DataManager::getMaxRelationShipNum() const
{
    return sumOf(_saved.rabits, [](const RabitStruct& rabit) { return rabit.relationship >= kFullRelationship; });
}

bool DataManager::canReceiveMail()
{
    if (_saved.mailBox == kNone && _saved.mailTime <= Utils::now()) {
        // Set before the search, so that a search without a sender also waits for the next
        // delivery time instead of running on every call.
        resetMailTime();
        _saved.mailBox = findMailSender();
    }
    return _saved.mailBox != kNone;
}

int DataManager::findMailSender() const
{
    for (const RabitStruct& rabit : shuffled(_saved.rabits)) {
        const int unlocked = getHertNo(rabit.relationship);
        // Meeting a stranger ends the search, so letters come more often as the whole town grows fond of the player.
        if (unlocked == 0)
            return kNone;
        for (int letter = 0; letter < unlocked; ++letter)
            if (getMailDate(rabit.no, letter) == 0)
                return rabit.no;
    }
    return kNone;
}

void DataManager::resetMailTime()
{
    _saved.mailTime = nextDeliveryTime();
}

// Gives the rabbit and the letter, in that order, or an empty list.
std::vector<int> DataManager::receiveMail()
{
    const int no = std::exchange(_saved.mailBox, kNone);
    if (no == kNone)
        return {};
    resetMailTime();
    // Takes the lowest undated letter. The sender was chosen for having an unlocked one, so this
    // is never a later letter than that.
    for (int letter = 0; letter < kMailsPerRabit; ++letter) {
        if (getMailDate(no, letter) == 0) {
            _saved.mailDate[no][letter] = Utils::now();
            return {no, letter};
        }
    }
    return {};
}

EpochSeconds DataManager::getMailDate(int no, int letter) const
{
    return entryOf(entryOf(_saved.mailDate, no), letter);
}

int DataManager::getMailTotalNum() const
{
    // Dated letters only: a rabbit with three zeros among its five dates adds 2.
    return sumOf(_saved.mailDate, [](const auto& dates) { return kMailsPerRabit - std::ranges::count(dates, 0); });
}

} // namespace tamro
