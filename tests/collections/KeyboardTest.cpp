/*
 * Renames a rabbit through a real window of the game run as its own process. The town is saved to
 * the sandbox folder first, and the name is read back from that folder after the process is
 * killed.
 */
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "state/DataManager.h"
#include "tests/support/ShippedGame.h"
#include "tests/towns/Towns.h"

#include <gtest/gtest.h>

namespace test {
namespace {
using namespace tamro;

struct Keyboard : testing::Test, Sandbox {
    const Files files{resourceFolder(), folder.path()};
};

TEST_F(Keyboard, RenamesARabbitInTheRealProgram)
{
    // The game is another process, so the town reaches it through the saved folder.
    buildFreshTown();
    dataManager().save();
    DataManager::destroyInstance();
    ShippedGame game(folder.path());

    // One click too many lands on no control.
    ASSERT_TRUE(game.clickUntil({528, 148}, "the catalog of 1 rabbits")) << game.process.output();
    ASSERT_TRUE(game.clickUntil({229, 185}, "the card of rabbit 1"));
    ASSERT_TRUE(game.clickUntil({264, 772}, "renaming rabbit 1"));
    ASSERT_TRUE(game.clickUntil({400, 472}, "editing began"));

    game.screen.xdotool({"key", "--repeat", "8", "BackSpace"});
    game.type("Hazelnut tree");
    game.screen.xdotool({"key", "Home", "Delete", "shift+b", "Return"});
    ASSERT_TRUE(game.process.waitForOutput("editing ended"));
    ASSERT_TRUE(game.clickUntil({440, 197}, "rabbit 1 has a new name"));

    // SIGKILL leaves no time to save on exit, so the name must already be on disk.
    game.stop(SIGKILL);
    EXPECT_EQ(Settings().getString("rabit_name_1"), "Bazelnut");
}

} // namespace
} // namespace test
