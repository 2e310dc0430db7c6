/*
 * Places rabbits in the worker slots of towers and answers who works where. The slots hold only
 * rabbit numbers, with kNone for an empty one, and are the one record of employment used here. The
 * queries return copies, so changes have to go through setWorker and removeWorker.
 */
#include "state/DataManager.h"

#include "state/RuleTools.h"

namespace tamro {
namespace {

bool employs(const BuillStruct& buill, int no)
{
    // Empty slots hold kNone, so without the first test kNone would count as employed.
    return no != kNone && std::ranges::count(buill.workers, no) > 0;
}

bool hasOpenSlot(const BuillStruct& buill)
{
    const auto firstEmpty = std::ranges::find(buill.workers, kNone) - buill.workers.begin();
    // Grade 0 opens slot 0 only, so a first gap at index 1 is still locked. Full slots give 3,
    // which is above the top grade.
    return firstEmpty <= buill.rarity;
}

} // namespace

// A negative slot means the first empty one, and kNone as the number clears a slot. The rabbit is
// not taken out of another tower.
void DataManager::setWorker(int site, int slot, int no)
{
    BuillStruct* buill = findBuill(site);
    if (!buill)
        return;
    if (slot >= 0)
        setEntry(buill->workers, slot, no);
    else if (int* empty = findBy(buill->workers, std::identity{}, kNone))
        *empty = no;
}

// Leaves a gap where the rabbit was; the other workers keep their slots.
void DataManager::removeWorker(int no)
{
    for (BuillStruct& buill : _saved.buildings)
        std::ranges::replace(buill.workers, no, kNone);
}

// For an idle rabbit, the result has kNone as its site.
BuillStruct DataManager::getWorkingBuillStruct(int no) const
{
    for (const BuillStruct& buill : _saved.buildings)
        if (employs(buill, no))
            return buill;
    return {};
}

int DataManager::getWorkerNum(int site) const
{
    return sumOf(getBuilding(site).workers, [](int no) { return no != kNone; });
}

std::vector<RabitStruct> DataManager::getWorkerRabits(int site) const
{
    std::vector<RabitStruct> workers;
    const BuillStruct buill = getBuilding(site);
    for (const int no : buill.workers)
        if (!isEmptyRabit(no))
            workers.push_back(getRabit(no));
    return workers;
}

// Goes tower by tower, and within a tower in the order of the owned rabbits, not of the slots.
std::vector<RabitStruct> DataManager::getWorkerRabits() const
{
    std::vector<RabitStruct> workers;
    for (const BuillStruct& buill : _saved.buildings)
        for (const RabitStruct& rabit : _saved.rabits)
            if (employs(buill, rabit.no))
                workers.push_back(rabit);
    return workers;
}

std::vector<RabitStruct> DataManager::getNonWorkerRabits() const
{
    return filtered(_saved.rabits, [this](const RabitStruct& rabit) { return !isWorkerRabit(rabit.no); });
}

std::vector<BuillStruct> DataManager::getEmptySlotBuillStruct() const
{
    return filtered(_saved.buildings, hasOpenSlot);
}

} // namespace tamro
