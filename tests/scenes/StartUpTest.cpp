#include "tests/player/Player.h"

#include "scenes/InitLoadingScene.h"
#include "scenes/Opening.h"
#include "services/AudioManager.h"
#include "tests/towns/Towns.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"

#include <gmock/gmock.h>

namespace test {
namespace {
using namespace tamro;
using testing::ElementsAre;

class StartUp : public testing::Test, public Player {
protected:
    // What the story shows, back to front.
    std::string pictures() const
    {
        std::string names;
        for (const Ref<Node>& child : scene().children()) {
            if (child->name().starts_with("op_"))
                names += (names.empty() ? "" : " ") + child->name().substr(3);
        }
        return names;
    }
};

TEST_F(StartUp, TheSplashLeadsToTheStoryWithEverythingLoaded)
{
    EXPECT_THAT(host.commands, ElementsAre("start"));
    wait(1.45f);
    EXPECT_TRUE(hasPicture("images/LaunchScreenBackground.png"));
    wait(0.1f);
    EXPECT_NE(dynamic_cast<Opening*>(&scene()), nullptr);
    EXPECT_EQ(audio().music(), music::kOpening);
    EXPECT_EQ(audio().preloaded.size(), 66U);
}

TEST_F(StartUp, OnlyTheSheetOfTheCurrentLanguageStaysLoaded)
{
    start(buildFreshTown);
    dataManager().setLanguageType(kLanguageJapanese);
    show(InitLoading::scene());
    frame();
    EXPECT_EQ(scene().name(), nodeName::kMainScene);
    EXPECT_TRUE(runtime().frames.hasSheet("images/image_ja"));
    EXPECT_FALSE(runtime().frames.hasSheet("images/image_en"));
}

TEST_F(StartUp, EachTapTurnsThePageAndTheLastBeginsTheTutorial)
{
    start();
    for (const char* page : {"0_0 0_1", "0_0 0_1_txt_0", "0_0 0_1_txt_0 0_2", "0_0 0_2 0_2_txt_0", "1_0 1_0_txt_0",
                             "2_0 2_0_txt_0", "2_0 2_0_txt_1", "3_0 3_0_txt_0", "3_0 3_0_txt_1"}) {
        EXPECT_EQ(pictures(), page);
        tapAt(centre(), 1.5f);
    }
    EXPECT_EQ(scene().name(), nodeName::kMainScene);
    EXPECT_EQ(dataManager().getTutorialState(), 2);
}

TEST_F(StartUp, TheSkipButtonEndsTheStoryAtAnyPage)
{
    start();
    wait(1);
    ASSERT_NE(scene().child("tap_area"), nullptr);
    tapAt(placeOf(picture("op/op_skip.png")), 1.5f);
    EXPECT_EQ(scene().name(), nodeName::kMainScene);
    EXPECT_EQ(dataManager().getTutorialState(), 2);
}

TEST_F(StartUp, TheStoryEndsOnceHoweverItIsRushed)
{
    start();
    const Vec2 skip = placeOf(picture("op/op_skip.png"));
    while (pictures() != "3_0 3_0_txt_1")
        tapAt(centre(), kFrame);

    touch(TouchPhase::Began, skip, 1);
    tapAt(centre(), 0);
    touch(TouchPhase::Ended, skip, 1);
    tapAt(skip, 0.2f);
    tapAt(skip, 1);
    EXPECT_EQ(scene().name(), nodeName::kMainScene);
    EXPECT_EQ(dataManager().getTutorialState(), 2);
}

TEST_F(StartUp, TheBackgroundStopsTheFramesAndCodeFiftyStillSavesAndEnds)
{
    start(buildFreshTown);
    runtime().enterBackground();
    EXPECT_FALSE(runtime().director.isLooping());
    runtime().enterForeground();
    EXPECT_TRUE(runtime().director.isLooping());

    runtime().enterBackground();
    dataManager().addGold(7);
    hostAnswers(hostCode::kSaveAndEnd);
    EXPECT_TRUE(runtime().director.hasEnded());
    restart();
    EXPECT_EQ(dataManager().getGold(), 1107);
}

} // namespace
} // namespace test
