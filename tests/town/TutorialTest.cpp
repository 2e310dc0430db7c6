#include "tests/player/TutorialWalk.h"

#include "services/Pevmanager.h"
#include "services/TranslateManager.h"
#include "tests/town/InTown.h"

namespace test {
namespace {
using namespace tamro;

class Tutorial : public InTown {
protected:
    Tutorial()
    {
        start();
        playStory(*this);
    }

    void expectFinished()
    {
        wait(1.5f);
        EXPECT_TRUE(game().getTutorialEndFlg());
        EXPECT_EQ(game().getGold(), 1100);
        EXPECT_EQ(game().getCurrentLv(), 2);
        EXPECT_EQ(game().getRabitNum(), 1);
        EXPECT_EQ(game().getBuillNum(), 1);
        EXPECT_EQ(game().getBuilding(kFirstSite).workers[0], 1);
        EXPECT_EQ(game().getRabit(1).relationship, 1);
        EXPECT_EQ(countTagged(TAG_TUTORIAL_MASK) + countTagged(TAG_TUTORIAL_GUIDE), 0);
        EXPECT_EQ(countTagged(TAG_SHEEP) + countTagged(TAG_POME), 2);
        EXPECT_TRUE(field().view().isTouchEnabled());
        expectPlainTown();
    }

    std::vector<Button*> reachableButtons() const
    {
        std::vector<Button*> buttons;
        scene().forEachDescendant([&](Node& node) {
            auto* button = dynamic_cast<Button*>(&node);
            if (button && canReach(*button) && button->frameName() != "main_header_carrot.png") // that only displays
                buttons.push_back(button);
        });
        return buttons;
    }
};

TEST_F(Tutorial, EachStepOffersItsOneControlAndNoOther)
{
    playTutorial(*this, [this](const TutorialMove& move, Node* control) {
        if (move.step == kLastTutorialState)
            return;
        const std::vector<Button*> buttons = reachableButtons();
        for (Button* button : buttons)
            EXPECT_TRUE(control && placeOf(*button) == placeOf(*control)) << move.step << ": " << describe(*button);
        EXPECT_EQ(buttons.size(), control ? 1U : 0U) << move.step;
    });
    expectFinished();
    EXPECT_EQ(game().getCoin(), 5200);
}

TEST_F(Tutorial, TheGuideCountsTapsButNotAHold)
{
    playTutorial(*this, [this](const TutorialMove& move, Node* control) {
        if (move.step != 17)
            return;
        hold(*control, 1.2f); // two repeats, and one tap as the finger lifts
        for (const char* key : {"tutorial_txt_17", "tutorial_txt_17_2", "tutorial_txt_17_2", "tutorial_txt_17_2"}) {
            EXPECT_TRUE(reads(text(key))) << key;
            tap(*control, 0);
        }
        EXPECT_TRUE(reads(text("tutorial_txt_17_5")));
    });
}

TEST_F(Tutorial, AClockThatIsSetBackStillBringsTheHeart)
{
    clock.advance(-86400);
    playTutorial(*this);
    expectFinished();
}

TEST_F(Tutorial, NoVideoRewardTakesAStepsControlAway)
{
    playTutorial(*this, [this](const TutorialMove& move, Node* control) {
        if (!control)
            return;
        for (const int code : {hostCode::kFreeDrawVideoWatched, hostCode::kFeverVideoWatched})
            hostAnswers(code, 0);
        if (readyControl(*this, move) != control)
            throw std::runtime_error(fmt::format("step {} has lost its control", move.step));
    });
    expectFinished();
}

TEST_F(Tutorial, LeavingHalfwayStartsOverAndTheHostMayTakeTheBackKey)
{
    waitUntil([this] { return readyControl(*this, tutorialMoves()[1]); });
    tap(picture("main_con_usa.png"));
    hostAnswers(hostCode::kHostTakesBackKey);
    back();
    EXPECT_EQ(host.commands.back(), "quit");

    restart();
    playStory(*this);
    EXPECT_EQ(game().getTutorialState(), 2);
}

// Someone who does everything else first, and never waits for a window to settle.
class RestlessTutorial : public Tutorial, public testing::WithParamInterface<int> {
protected:
    void fidget()
    {
        const Vec2 here = anywhere();
        switch (_whim() % 8) {
        case 0:
            back(0);
            break;
        case 1:
            drag(here, anywhere(), true);
            break;
        case 2:
            pinch(here, 200, 40);
            break;
        case 3:
            hostAnswers(hostCode::kFeverVideoWatched, 0);
            break;
        case 4:
            touch(TouchPhase::Began, here, 2);
            break; // a finger that stays down across steps
        case 5:
            touch(TouchPhase::Ended, here, 2);
            break;
        default:
            tapAt(here, 0);
        }
        frame();
    }

    // Every button that is within reach, whether the step means it or not.
    void tryEveryButton()
    {
        std::vector<Vec2> places;
        for (Button* button : reachableButtons())
            places.push_back(placeOf(*button));
        std::ranges::shuffle(places, _whim);
        for (const Vec2 place : places) {
            tapAt(place, 0);
            tapAt(place, _whim() % 2 ? kFrame : 0);
        }
    }

private:
    Vec2 anywhere()
    {
        std::uniform_real_distribution<float> share;
        return visibleRect().origin() + Vec2{visibleRect().width * share(_whim), visibleRect().height * share(_whim)};
    }

    std::mt19937 _whim{static_cast<std::uint32_t>(GetParam())};
};

TEST_P(RestlessTutorial, CannotBeStranded)
{
    for (int round = 0; game().getTutorialState() < kLastTutorialState; ++round) {
        ASSERT_LT(round, 2000) << "stranded at state " << game().getTutorialState();
        for (int i = 0; i < GetParam(); ++i)
            fidget();
        if (game().getTutorialState() < kLastTutorialState)
            tryEveryButton();
        wait(0.1f);
    }
    if (!game().getTutorialEndFlg()) {
        wait(kSettle);
        back();
        tapAt(visibleRect().origin() + Vec2{5, 5});
        tap(nodeName::kRightButton);
    }
    EXPECT_TRUE(game().getTutorialEndFlg());
    EXPECT_EQ(game().getGold(), 1100);
    EXPECT_EQ(game().getRabitNum(), 1);
    EXPECT_EQ(game().getBuillNum(), 1);
    wait(1);
    expectPlainTown();
}

INSTANTIATE_TEST_SUITE_P(Fidgets, RestlessTutorial, testing::Range(0, 6));

} // namespace
} // namespace test
