#pragma once

#include "tests/player/Player.h"

// What must hold whatever the player does. Each check throws at the first rule that is broken.
namespace test {

inline constexpr int kMostTowers = 30;

template <class... Args>
[[noreturn]] void complain(fmt::format_string<Args...> complaint, Args&&... args)
{
    throw std::runtime_error(fmt::format(complaint, std::forward<Args>(args)...));
}

template <class... Args>
void require(bool holds, fmt::format_string<Args...> complaint, Args&&... args)
{
    if (!holds)
        complain(complaint, std::forward<Args>(args)...);
}

// At any moment.
void checkState();

// Leaves the game and starts it again, which must find the purses, the towers and the rabbits as they were.
void restartAndCompare(Player& player);

// Finishes the story and the tutorial, sits out a fever and closes whatever is open, by taps alone.
void findWayBack(Player& player);

// Once the way back has been found: the town has all its controls, shows the state, and nothing else is left over.
void checkTown(Player& player);

} // namespace test
