/*
 * Opens and closes the collection windows by tapping nodes found by tag or by a name that ends in
 * a number, the longer ways starting with the shorter ones.
 */
#include "tests/player/Collections.h"

#include "town/Field.h"
#include "town/Main.h"
#include "widgets/Tags.h"

namespace test {
using namespace tamro;

void openCatalog(Player& player)
{
    player.tap(player.tagged(TAG_RABIT_BTN), 1.5f); // all figures have loaded
}

void openRabitCard(Player& player, int no)
{
    openCatalog(player);
    player.tap(fmt::format("rabit_{}", no), Player::kUnlocked);
}

void openTowerList(Player& player)
{
    player.tap(player.tagged(TAG_BUILD_BTN));
}

void openTower(Player& player, int site)
{
    openTowerList(player);
    player.tap(fmt::format("buill_{}", site), Player::kUnlocked);
}

void openPopup(Player& player, int site)
{
    // The button is tapped on the field itself, so its site has to be brought into view first.
    Main::running()->field().centreOn(site, false);
    player.tap(fmt::format("buillbtn_{}", site), Player::kUnlocked);
}

void callRabit(Player& player, int kind)
{
    player.tap(fmt::format("gacha{}", kind));
    player.tap(nodeName::kRightButton, 3.5f);
}

void closeWindow(Player& player)
{
    player.tap(nodeName::kCloseMenu);
}

} // namespace test
