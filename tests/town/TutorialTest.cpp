/*
 * Walks a new player through the tutorial and checks that it can be finished on different screens
 * and under careless play. The fixtures start a game and play the story in their constructors, so
 * a test body begins after the story. playTutorial then hands a callback the move and its control,
 * which is null where there is none; a second callback, if given, does the tapping itself. The
 * restless tests do without that helper and press whatever they can reach until the last state
 * comes.
 */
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

    // These figures are the ones buildFreshTown sets up: 1,100 gold, level 2 and rabbit 1 at work
    // on the first site. A change in what the tutorial gives has to be made there too.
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
        // Compares places, not pointers. Where the step has no control, the test on null comes
        // first, so any button found is reported and nothing is dereferenced.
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
        // Texts are read before each tap. The hold leaves the first text standing, the first tap
        // brings the second, taps two and three keep it, and the fourth brings tutorial_txt_17_5.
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
        // Throws in place of an EXPECT, so that the walk stops at the first step that fails.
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

struct Device {
    const char* name;
    Size screen;
    float frameTime;

    friend std::ostream& operator<<(std::ostream& out, const Device& device) { return out << device.name; }
};

class TutorialOnEachShape : public testing::TestWithParam<Device>, public Player {
protected:
    // googletest sets the parameter before it constructs the fixture, so the screen can go to the
    // base class. The frame time is set before start, so the opening already runs at the device's
    // pace.
    TutorialOnEachShape() : Player(GetParam().screen)
    {
        setFrameTime(GetParam().frameTime);
        start();
        playStory(*this);
    }

    // The middle of the step's spotlight, if it has one that is open.
    std::optional<Vec2> light() const
    {
        const Cutout* darkness = openLight(*this);
        if (!darkness)
            return std::nullopt;
        return darkness->stencil().worldBox().centre();
    }

    static bool isInMask(const Node& node)
    {
        for (const Node* above = &node; above; above = above->parent()) {
            if (above->tag() == TAG_TUTORIAL_MASK)
                return true;
        }
        return false;
    }

    bool movesOn(const TutorialMove& move)
    {
        constexpr float kLongest = 8; // for the rabbits of the last taps to arrive
        // The state has to get past step + 1: for step 4 it must be 6 or more, and 5 still counts
        // as waiting.
        const auto movedOn = [&] { return game().getTutorialState() > move.step + 1; };
        for (float waited = 0; waited < kLongest && !movedOn(); waited += GetParam().frameTime)
            frame(GetParam().frameTime);
        return movedOn();
    }
};

// Each light is centred on its control and leaves none of it in the dark, and a new player taps the middle of the
// light. Where the step waits for an OK, the light shows something else.
TEST_P(TutorialOnEachShape, EachLightCoversItsControlAndATapAtItsMiddleDoesWhatTheStepAsks)
{
    std::map<int, int> tapsAtLight;
    const auto look = [this](const TutorialMove& move, Node* control) {
        EXPECT_EQ(lightFault(*this, move, control), "") << "step " << move.step;
    };
    playTutorial(*this, look, [&](const TutorialMove& move, Node& control) {
        const std::optional<Vec2> middle = light();
        // An OK button lies inside the mask while the light shows something else, so it is tapped
        // directly and not counted.
        if (!middle || isInMask(control)) {
            tap(control, kBetweenTaps);
            return;
        }
        tap(control, *middle, kBetweenTaps);
        if (++tapsAtLight[move.step] == move.taps) {
            EXPECT_TRUE(movesOn(move)) << "step " << move.step << " is still waiting";
        }
    });
    std::vector<int> lit;
    lit.reserve(tapsAtLight.size());
    for (const auto& [step, taps] : tapsAtLight)
        lit.push_back(step);
    // The map is ordered by step, so the list comes out ascending. It proves that these 15 steps
    // were really played through their light and did not fall back to the direct tap above.
    EXPECT_EQ(lit, (std::vector{2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 20}));
    wait(1.5f);
    EXPECT_TRUE(game().getTutorialEndFlg());
}

// On the shapes that the screens are laid out for, on one narrower and one wider, and on a device that is slow to draw,
// where a control that slides has not come so far when its step begins.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TutorialOnEachShape,
    testing::Values(Device{"9x16", kPhone, Stage::kFrame}, Device{"9x19", kTallPhone, Stage::kFrame},
                    Device{"3x4", kTablet, Stage::kFrame}, Device{"9x21", {439, 1024}, Stage::kFrame},
                    Device{"1x1", {768, 768}, Stage::kFrame}, Device{"9x16_slow", kPhone, Runtime::kLongestStep}),
    [](const auto& device) { return device.param.name; });

// Someone who does everything else first, and never waits for a window to settle.
class RestlessTutorial : public Tutorial, public testing::WithParamInterface<int> {
protected:
    void fidget()
    {
        const Vec2 here = anywhere();
        // Remainders 6 and 7 share the default, so a plain tap is twice as likely as any other
        // case.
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
        // All places are noted first, as a tap may remove buttons that are still to come.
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
        // Shares lie from 0 up to but not including 1. Braces evaluate left to right, so x is
        // drawn before y.
        return visibleRect().origin() + Vec2{visibleRect().width * share(_whim), visibleRect().height * share(_whim)};
    }

    // A fixed seed draws the same whims again, so a failing case can be repeated.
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
    // The last state can be reached before the end flag is set. Going back and tapping the corner
    // come first, then the right button, after which the flag must be set.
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

// Range leaves out its end, giving 0 to 5. The number is both the seed and the count of fidgets in
// a round, so 0 presses buttons only.
INSTANTIATE_TEST_SUITE_P(Fidgets, RestlessTutorial, testing::Range(0, 6));

} // namespace
} // namespace test
