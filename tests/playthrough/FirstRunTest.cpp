/*
 * Plays a first run from the splash to the town in two ways: once inside the test process, and
 * once by sending mouse clicks to the real program. The places to click come from a rehearsal in
 * process, and the program's printed output tells when a tutorial step is over. The save it leaves
 * is then copied to where this process keeps its own, so that both ways end in the same checks of
 * the town.
 */
#include "scenes/Opening.h"
#include "tests/player/Rules.h"
#include "tests/player/TutorialWalk.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/Waiting.h"
#include "tests/towns/Towns.h"
#include "widgets/Tags.h"

#include <gmock/gmock.h>

namespace test {
namespace {
using namespace tamro;

// The game has been started on the save of a first run.
void expectTheFirstTown(Player& player)
{
    const DataManager& game = dataManager();
    ASSERT_EQ(player.scene().name(), nodeName::kMainScene);
    EXPECT_TRUE(player.reads("1,100"));
    EXPECT_EQ(game.getGold(), 1100);
    EXPECT_EQ(game.getCoin(), 5200);
    EXPECT_EQ(game.getCurrentLv(), 2);
    EXPECT_EQ(game.getBuillNum(), 1);
    EXPECT_EQ(game.getRabitNum(), 1);
    EXPECT_EQ(game.getBuilding(kFirstSite).workers[0], 1);
    EXPECT_EQ(game.getRabit(1).relationship, 1);
    checkTown(player);
}

TEST(FirstRun, LeadsFromTheSplashToATownThatARestartFindsAgain)
{
    Player player;
    player.start();
    ASSERT_TRUE(dynamic_cast<Opening*>(&player.scene()));
    playStory(player);
    playTutorial(player);

    restartAndCompare(player);
    expectTheFirstTown(player);
}

// The tutorial's step that the game has reported last; 0 during the story.
int stepOnScreen(const ShippedGame& game)
{
    constexpr std::string_view kReport = "tutorial step ";
    const std::string output = game.process.output();
    // The output may hold earlier reports, so the search runs from its end. atoi stops at the
    // first character that is not a digit, so text after the number does no harm.
    const std::size_t found = output.rfind(kReport);
    return found == std::string::npos ? 0 : std::atoi(output.substr(found + kReport.size()).c_str());
}

// A click that comes too early or too late lands on the tutorial's mask, or on the next step's control.
bool clickThrough(const ShippedGame& game, const std::map<int, Vec2>& places)
{
    for (int step = 0; step < kLastTutorialState; ++step) {
        // The test is for a higher step, not for the next one, so a step that the game runs
        // through quickly is not missed.
        const auto passed = [&] { return stepOnScreen(game) > step; };
        const bool done = places.contains(step) ? game.clickUntil(places.at(step), passed)
                                                : eventually(passed, std::chrono::minutes(3));
        if (!done)
            return false;
    }
    return true;
}

TEST(FirstRun, TheShippedProgramIsPlayedTheSameWayWithTheMouse)
{
    const std::map<int, Vec2> places = rehearseFirstRun(kPhone);
    const TemporaryFolder data;
    ShippedGame game(data.path());
    ASSERT_TRUE(clickThrough(game, places)) << game.process.output();
    ASSERT_EQ(game.stop(), 0) << game.process.output();

    ShippedGame again(data.path());
    ASSERT_TRUE(again.process.waitForOutput("the town opens with 1,100 gold")) << again.process.output();
    ASSERT_EQ(again.stop(), 0) << again.process.output();

    Player inspector;
    // The instance goes before its file is replaced, and start() comes after, so that the town is
    // read from the save of the shipped program.
    DataManager::destroyInstance();
    std::filesystem::copy_file(data.path() / "data.sqlite", DataManager::getDbPath(),
                               std::filesystem::copy_options::overwrite_existing);
    inspector.start();
    expectTheFirstTown(inspector);
}

} // namespace
} // namespace test
