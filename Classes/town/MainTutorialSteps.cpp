#include "town/TutorialStep.h"

#include "hud/UILayer.h"
#include "services/AudioManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "town/Field.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"

// The control that a step raises starts the next one, from its own handler.
namespace tamro {
namespace {

constexpr bool kUpsideDown = true;
constexpr bool kOnScene = true;

} // namespace

Main::TutorialStep Main::TutorialStep::numbered(int number)
{
    std::vector<TutorialStep> steps;
    for (const auto chapter : {firstRabit, firstTower, firstWorker, firstLevel, petting, farewell})
        std::ranges::move(chapter(), std::back_inserter(steps));
    return steps.at(number - 1);
}

Main::TutorialStep::Spotlight Main::TutorialStep::Spotlight::onRightButton()
{
    return {centre(130, -290), 1.5f};
}

Main::TutorialStep::Guide Main::TutorialStep::Guide::small(std::string_view speech)
{
    return {centre(80, 100), 0.2f, speech, {0, 160}};
}

Main::TutorialStep::Guide Main::TutorialStep::Guide::large(std::string_view speech)
{
    return {centre(), 0.4f, speech, {10, 200}};
}

// Steps 1 to 5: the first rabbit
Main::TutorialStep::Chapter Main::TutorialStep::firstRabit()
{
    const Vec2 rabbitButton = UI::getRabitBtnPos();
    return {
        {.onEntry =
             [](Main& main) {
                 main.field().view().setTouchEnabled(false);
                 main.scheduleOnce("tutorial1", 2, [&main] { main.tutorial(); });
             },
         .guide = Guide{centre(80, -80), 0.4f, {}, {}, kOnScene}},
        {.onEntry =
             [](Main& main) {
                 main.showControls();
                 main.enableHeader(false);
             },
         .spotlight = Spotlight{rabbitButton, 0.8f},
         .guide = Guide{centre(80, -80), 0.4f, "tutorial_txt_2", {0, 230}, kOnScene},
         .pointer = Pointer{rabbitButton + Vec2{-100, 100}, 130},
         .targetTags = {TAG_RABIT_BTN}},
        {.spotlight = Spotlight{centre(-130, 70), 0.75f}, // under the raised button, which is lit whole
         .card = Card{0, centre(0, -150), "tutorial_txt_3"},
         .pointer = Pointer{centre(-50, -70), -30},
         .target = "gacha0"},
        {.spotlight = Spotlight::onRightButton(),
         .pointer = Pointer{centre(50, -100), -50, kUpsideDown},
         .target = nodeName::kRightButton},
        {}, // the draw runs
    };
}

// Steps 6 to 10: the first tower
Main::TutorialStep::Chapter Main::TutorialStep::firstTower()
{
    const Vec2 buildButton = UI::getBuildBtnPos();
    return {
        {.onEntry = [](Main& main) { main.closeTutorialWindow(); },
         .spotlight = Spotlight{buildButton, 0.8f},
         .guide = Guide{centre(80, -80), 0.4f, "tutorial_txt_6", {0, 230}},
         .pointer = Pointer{buildButton + Vec2{80, 100}, 30, kUpsideDown},
         .targetTags = {TAG_BUILD_BTN}},
        {.spotlight = Spotlight{centre(-130, 150), 0.8f}, // under the raised button
         .card = Card{1, centre(0, -150), "tutorial_txt_7"},
         .pointer = Pointer{centre(80, 0), -30},
         .target = nodeName::kBuildButton},
        {.spotlight = Spotlight{centre()}, .pointer = Pointer{centre(100, -150), -30}, .target = "buildbtn_39"},
        {.spotlight = Spotlight::onRightButton(),
         .pointer = Pointer{centre(50, -100), -30, kUpsideDown},
         .target = nodeName::kRightButton},
        {}, // the lottery runs
    };
}

// Steps 11 to 16: a worker for it
Main::TutorialStep::Chapter Main::TutorialStep::firstWorker()
{
    return {
        {.spotlight = Spotlight{centre(0, 30), 1.3f},
         .guide = Guide{centre(80, -250), 0.2f, "tutorial_txt_9", {0, 160}, kOnScene},
         .pointer = Pointer{centre(-125, -60), 55},
         .target = "buillbtn_39"},
        // The popup is raised itself, and its own window dims the town already: a lighter darkness over both
        // leaves the popup readable. The light is narrower than the gap between its buttons.
        {.spotlight = Spotlight{.place = centre(-120, -170), .scale = 0.75f, .globalOrder = 2, .opacity = 100},
         .pointer = Pointer{centre(-50, 0), 30, kUpsideDown},
         .target = nodeName::kInfoButton},
        {.spotlight = Spotlight{centre(-100, 0)},
         .card = Card{2, centre(0, -150), "tutorial_txt_13"},
         .pointer = Pointer{centre(-50, -130), -30},
         .target = "worker0"},
        {.spotlight = Spotlight{centre(-150, 80), 1.2f},
         .pointer = Pointer{centre(-50, -70), -30},
         .target = "rabit_1"},
        {.spotlight = Spotlight{.place = centre(-150, 300), .scale = 0.8f, .on = nodeName::kTypeBadge},
         .card = Card{3, centre(0, -100), "tutorial_txt_15"},
         .okButton = true},
        {.onEntry =
             [](Main& main) {
                 play(sound::kClick);
                 main.continueTutorialOnClose(TAG_WINDOW);
             },
         .spotlight = Spotlight{centre(170, 260), 0.8f},
         .pointer = Pointer{centre(100, 120), 30},
         .target = nodeName::kCloseMenu},
    };
}

// Steps 17 to 19: the first level
Main::TutorialStep::Chapter Main::TutorialStep::firstLevel()
{
    const Rect& screen = visibleRect();
    return {
        {.spotlight = Spotlight{.place = tapBtnPlace(), .scale = 1.2f, .opacity = 100},
         .guide = Guide::small("tutorial_txt_17"),
         .pointer = Pointer{centre(100, -150), 30, kUpsideDown, 200},
         .targetTags = {TAG_TAP_BTN, TAG_TAP_RABIT}},
        // The bonus button is still sliding in, so the spotlight waits for it.
        {.onEntry = [](Main& main) { main.scheduleOnce("ts18", 1, [&main] { main.pointAtLvupBonus(); }); },
         .spotlight = Spotlight{{screen.right() - 30, screen.height - 250}, 0}},
        {.onEntry = [](Main& main) { main.continueTutorialOnClose(TAG_MODAL); }},
    };
}

// Steps 20 and 21: petting. The heart balloon raises itself. Hearts come by the clock, which may have been set back.
Main::TutorialStep::Chapter Main::TutorialStep::petting()
{
    return {
        {.onEntry = [](Main&) { dataManager().spawnRelationship(); },
         .spotlight = Spotlight{.place = centre(), .on = "relationship_1"}, // the first rabbit's heart
         .guide = Guide::small("tutorial_txt_20"),
         .pointer = Pointer{centre(-50, -130), 30}},
        {}, // the heart gauge shows
    };
}

// Steps 22 to 25: fever, farewell and the gift
Main::TutorialStep::Chapter Main::TutorialStep::farewell()
{
    return {
        {.spotlight = Spotlight{.place = getFeverBtnPos(), .scale = 0.8f, .on = nodeName::kFeverButton},
         .guide = Guide::large("tutorial_txt_22"),
         .okButton = true},
        {.onEntry = [](Main&) { play(sound::kClick); },
         .dimmed = true,
         .guide = Guide::large("tutorial_txt_23"),
         .okButton = true},
        {.onEntry =
             [](Main& main) {
                 main.field().view().setTouchEnabled(true);
                 main.showTutirialEndWindow();
             }},
        {.onEntry =
             [](Main& main) {
                 send(event::kShowFriends);
                 main.enableHeader(true);
             }},
    };
}

} // namespace tamro
