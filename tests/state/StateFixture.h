/*
 * Gives the tests of the saved state a device of their own and short ways to bring the game into a
 * given state. The game is a singleton that is created and loaded on first use, so a test can
 * prepare the folder before it first calls game(). The destructor removes the singletons, so that
 * no state passes from one test to the next.
 */
#pragma once

#include "engine/core/Events.h"
#include "engine/core/Files.h"
#include "state/DataManager.h"
#include "state/Troubles.h"
#include "state/Utils.h"
#include "tests/support/Sandbox.h"
#include "tests/towns/Towns.h"

#include <gmock/gmock.h>

namespace tamro {

// GoogleTest finds PrintTo through the namespace of its argument, so these overloads must stay in
// tamro beside their types.
inline void PrintTo(const BigInt& value, std::ostream* out)
{
    *out << value.str();
}

inline void PrintTo(const keyValue& pair, std::ostream* out)
{
    *out << pair.key << '=' << pair.value;
}

} // namespace tamro

namespace test {
using namespace tamro;
using testing::ElementsAre;
using testing::IsEmpty;

inline BigInt powerOfTen(std::size_t exponent)
{
    return BigInt::parse("1" + std::string(exponent, '0')).value_or(0);
}

inline std::vector<int> numbersOf(const std::vector<RabitStruct>& rabits)
{
    // Sized in advance, because transform writes through begin() and does not grow the vector.
    std::vector<int> numbers(rabits.size());
    std::ranges::transform(rabits, numbers.begin(), &RabitStruct::no);
    return numbers;
}

template <class Action>
void repeat(int times, Action action)
{
    for (int i = 0; i < times; ++i)
        action();
}

// A device on which the game has never run.
class StateFixture : public testing::Test, protected Sandbox {
protected:
    ~StateFixture() override
    {
        // Runs before the members and the Sandbox are destroyed, so the singletons go while files,
        // events and the folder still exist.
        DataManager::destroyInstance();
        Troubles::destroyInstance();
    }

    static DataManager& game() { return dataManager(); }

    static void restart()
    {
        DataManager::destroyInstance();
        game();
    }

    static void endTutorial()
    {
        while (!game().getTutorialEndFlg())
            game().incTutorialState();
    }

    static void addRabits(std::initializer_list<int> numbers)
    {
        for (const int no : numbers)
            game().addRabit(no);
    }

    // Rabbits `first` to `last`.
    static void addRabitRange(int first, int last)
    {
        for (int no = first; no <= last; ++no)
            game().addRabit(no);
    }

    // Sandbox is a base class and so is built first, which makes folder ready for use here.
    Files files{resourceFolder(), folder.path()};
    EventBus events;
};

} // namespace test
