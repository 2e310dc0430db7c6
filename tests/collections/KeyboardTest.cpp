#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "state/DataManager.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/Waiting.h"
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
    buildFreshTown();
    dataManager().save();
    DataManager::destroyInstance();
    ShippedGame game(folder.path());

    // Real time passes, so each click is repeated until it has had its effect. One too many lands on no control.
    const auto clicksUntil = [&game](Vec2 place, std::string_view logged) {
        return eventually([&] {
            game.click(place);
            return game.process.output().find(logged) != std::string::npos;
        });
    };
    ASSERT_TRUE(clicksUntil({528, 148}, "the catalog of 1 rabbits")) << game.process.output();
    ASSERT_TRUE(clicksUntil({229, 185}, "the card of rabbit 1"));
    ASSERT_TRUE(clicksUntil({264, 772}, "renaming rabbit 1"));
    ASSERT_TRUE(clicksUntil({500, 562}, "editing began"));

    game.screen.xdotool({"key", "--repeat", "8", "BackSpace"});
    game.type("Hazelnut tree");
    game.screen.xdotool({"key", "Home", "Delete", "shift+b", "Return"});
    ASSERT_TRUE(game.process.waitForOutput("editing ended"));
    ASSERT_TRUE(clicksUntil({540, 232}, "rabbit 1 has a new name"));

    game.stop(SIGKILL);
    EXPECT_EQ(Settings().getString("rabit_name_1"), "Bazelnut");
}

} // namespace
} // namespace test
