#pragma once

#include "tests/player/Player.h"

// The ways into the collection windows, by touches from the main scene.
namespace test {

void openCatalog(Player& player);
void openRabitCard(Player& player, int no);
void openTowerList(Player& player);
// Through the list.
void openTower(Player& player, int site);
// The tower must have no income to collect.
void openPopup(Player& player, int site);
// From the open catalog up to the result, which waits for its OK.
void callRabit(Player& player, int kind);
// By the cross of the window in front.
void closeWindow(Player& player);

} // namespace test
