#include "town/TutorialStep.h"

#include "services/AudioManager.h"
#include "state/EventNames.h"
#include "town/Field.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"
#include "state/DataManager.h"

namespace tamro {

// The control that a step raises starts the next one, from its own handler.
Main::TutorialStep Main::tutorialStep(int number)
{
    using Spotlight = TutorialStep::Spotlight;
    using Pointer = TutorialStep::Pointer;
    using Guide = TutorialStep::Guide;
    using Card = TutorialStep::Card;
    constexpr bool kUpsideDown = true;
    constexpr bool kOnScene = true;

    const Rect& screen = visibleRect();
    const Vec2 buildButton = screen.origin() + Vec2{screen.width * 0.25f, 150};
    const Vec2 rabbitButton = screen.origin() + Vec2{screen.width * 0.75f, 150};
    const Spotlight onRightButton{centre(130, -290), 1.5f};
    const auto smallGuide = [](std::string_view speech) { return Guide{centre(80, 100), 0.2f, speech, {0, 160}}; };
    const auto largeGuide = [](std::string_view speech) { return Guide{centre(), 0.4f, speech, {10, 200}}; };

    const std::array<TutorialStep, kLastTutorialState> steps{{
        // 1 to 5: the first rabbit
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
        {.spotlight = Spotlight{centre(-130, 70), 0.75f}, // within the raised button, which is lit whole
         .card = Card{0, centre(0, -150), "tutorial_txt_3"},
         .pointer = Pointer{centre(-50, -70), -30},
         .target = "gacha0"},
        {.spotlight = onRightButton,
         .pointer = Pointer{centre(50, -100), -50, kUpsideDown},
         .target = nodeName::kRightButton},
        {}, // the draw runs

        // 6 to 10: the first tower
        {.onEntry = [](Main& main) { main.closeTutorialWindow(); },
         .spotlight = Spotlight{buildButton, 0.8f},
         .guide = Guide{centre(80, -80), 0.4f, "tutorial_txt_6", {0, 230}},
         .pointer = Pointer{buildButton + Vec2{80, 100}, 30, kUpsideDown},
         .targetTags = {TAG_BUILD_BTN}},
        {.spotlight = Spotlight{centre(-130, 150), 0.8f}, // within the raised button
         .card = Card{1, centre(0, -150), "tutorial_txt_7"},
         .pointer = Pointer{centre(-50, 0), -30},
         .target = "gachabn"},
        {.spotlight = Spotlight{centre()}, .pointer = Pointer{centre(100, -150), -30}, .target = "buildbtn_39"},
        {.spotlight = onRightButton,
         .pointer = Pointer{centre(50, -100), -30, kUpsideDown},
         .target = nodeName::kRightButton},
        {}, // the lottery runs

        // 11 to 16: a worker for it
        {.spotlight = Spotlight{centre(0, 30), 1.3f},
         .guide = Guide{centre(80, -250), 0.2f, "tutorial_txt_9", {0, 160}, kOnScene},
         .pointer = Pointer{centre(-125, -60), 55},
         .target = "buillbtn_39"},
        {.spotlight = Spotlight{.place = centre(-120, -170), .globalOrder = 2}, // the popup is raised itself
         .pointer = Pointer{centre(-50, 0), 30, kUpsideDown},
         .target = "infobtn"},
        {.spotlight = Spotlight{centre(-100, 0)},
         .card = Card{2, centre(0, -150), "tutorial_txt_13"},
         .pointer = Pointer{centre(-50, -130), -30},
         .target = "worker0"},
        {.spotlight = Spotlight{centre(-150, 80), 1.2f}, .pointer = Pointer{centre(-50, -70), -30}, .target = "rabit_1"},
        {.spotlight = Spotlight{centre(-150, 300), 0.8f},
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

        // 17 to 19: the first level
        {.spotlight = Spotlight{.place = tapBtnPlace(), .scale = 1.2f, .opacity = 100},
         .guide = smallGuide("tutorial_txt_17"),
         .pointer = Pointer{centre(100, -150), 30, kUpsideDown, 200},
         .targetTags = {TAG_TAP_BTN, TAG_TAP_RABIT}},
        // The bonus button is still sliding in, so the spotlight waits for it.
        {.onEntry = [](Main& main) { main.scheduleOnce("ts18", 1, [&main] { main.pointAtLvupBonus(); }); },
         .spotlight = Spotlight{{screen.right() - 30, screen.height - 250}, 0}},
        {.onEntry = [](Main& main) { main.continueTutorialOnClose(TAG_MODAL); }},

        // 20 and 21: petting. The heart balloon raises itself. Hearts come by the clock, which may have been set back.
        {.onEntry = [](Main&) { dataManager().spawnRelationship(); },
         .spotlight = Spotlight{centre()},
         .guide = smallGuide("tutorial_txt_20"),
         .pointer = Pointer{centre(-50, -130), 30}},
        {}, // the heart gauge shows

        // 22 to 25: fever, farewell and the gift
        {.spotlight = Spotlight{getFeverBtnPos(), 0.8f}, .guide = largeGuide("tutorial_txt_22"), .okButton = true},
        {.onEntry = [](Main&) { play(sound::kClick); },
         .dimmed = true,
         .guide = largeGuide("tutorial_txt_23"),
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
    }};
    return steps.at(number - 1);
}

} // namespace tamro
