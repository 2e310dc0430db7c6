/*
 * Photographs the town itself: the tutorial, the empty and full town through the day, the building
 * modes, fever, petting, visitors' offers and sharing. The helpers at the top steer the view of
 * the running town's field, so they can be used only once the main scene is up. Some modes are
 * entered by events or direct calls instead of taps. Time passes in two ways: wait plays frames,
 * while clock.advance jumps the game's clock.
 */
#include "tests/tour/Tour.h"

#include "engine/scene/Cutout.h"
#include "services/Host.h"
#include "state/EventNames.h"
#include "tests/player/TutorialWalk.h"
#include "tests/towns/Towns.h"
#include "town/Field.h"
#include "town/Main.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"

namespace test {
namespace {
using namespace tamro;

Field& field()
{
    return Main::running()->field();
}

// Moves the field so that the place lies in the middle of the screen. With a screen centre of
// (320, 568), zoom 0.5 and place (100, 200), the offset is (270, 468). The current zoom enters
// into it, so set the zoom first.
void lookAt(Vec2 place)
{
    field().view().setOffset(visibleRect().size().centre() - place * field().view().zoom());
}

// The spotlight is on the control, and the pointer is near and aims into it.
void expectPointedAt(const Player& player, Node& control)
{
    const Vec2 hole = player.named<Cutout>("darkness").stencil().position();
    // For a menu it is the item's box that counts, not the box of the menu around it.
    const auto* menu = dynamic_cast<Menu*>(&control);
    EXPECT_TRUE((menu ? menu->item() : control).worldBox().contains(hole));

    const Sprite& hand = player.picture("tutorial_y.png");
    const Vec2 reach = hole - hand.position();
    // The hand points along (0, 1), or (0, -1) when flipped, before its rotation is applied. The
    // result keeps length 1, so the product below, divided by the length of reach, is a cosine. An
    // aim of (0, 1) with a reach of (30, 40) gives 40 / 50 = 0.8 and fails.
    const Vec2 aim = Affine::of({}, hand.rotation(), {1, 1}).apply({0, hand.isFlippedY() ? -1.0f : 1.0f});
    EXPECT_LT(reach.length(), 230);
    EXPECT_GT((aim.x * reach.x + aim.y * reach.y) / reach.length(), 0.85f) << "the cosine of the angle it is off by";
}

TEST_P(Tour, Tutorial)
{
    constexpr int kPettingStep = 21;
    start();
    playStory(*this);
    playTutorial(*this, [this](const TutorialMove& move, Node* control) {
        SCOPED_TRACE(move.step);
        // Some moves have no control, and only one that is raised in the drawing order is checked
        // for spotlight and pointer.
        if (control && control->effectiveGlobalOrder() > 0) {
            waitUntil([this] { return hasPicture("tutorial_y.png"); }, 0.5f); // it blinks
            expectPointedAt(*this, *control);
        }
        // The helper describes what is wrong as text, so an empty string means that the light is
        // right.
        EXPECT_EQ(lightFault(*this, move, control), "");
        shot(fmt::format("tutorial_{:02}", move.step));
        if (move.step == kPettingStep) { // the heart gauge waits for some seconds, and closes by itself
            wait(2.5f);
            shot(fmt::format("tutorial_{:02}_waiting", move.step));
        }
    });
    EXPECT_EQ(dataManager().getGold(), 1100);
}

// The picture taker is passed in because Tour::shot is protected: a free function cannot call it,
// but the lambda inside a test case can.
void photographAllDay(Tour& tour, std::string_view town, const std::function<void(const std::string&)>& shot)
{
    for (const char* time : {"day", "evening", "night"}) {
        tour.wait(1.1f);
        for (const float zoom : {0.3f, 0.5f, 2.0f}) {
            field().view().setZoom(zoom);
            // Ten times the zoom, in two digits, ends the name: 0.3 gives 03 and 2.0 gives 20.
            // Three times of day at three zooms make nine pictures.
            shot(fmt::format("town_{}_{}_{:02.0f}", town, time, zoom * 10));
        }
        // Runs after the night as well, so the caller goes on 15 hours later than it began.
        tour.clock.advance(5 * 3600);
    }
}

TEST_P(Tour, EmptyTown)
{
    start(buildFreshTown);
    photographAllDay(*this, "empty", [this](const std::string& name) { shot(name); });

    // The zoom is set before lookAt, which reckons with it.
    field().view().setZoom(0.5f);
    lookAt(picture("bg_post.png").position());
    shot("town_edge");
    tapAt(placeOf(picture("bg_post.png")));
    shot("town_post");
}

TEST_P(Tour, FullTown)
{
    start(buildFullTown);
    wait(3);
    photographAllDay(*this, "full", [this](const std::string& name) { shot(name); });

    field().showBuildBtn(kFirstSite);
    send(event::kInvisibleBtn);
    field().zoomOut();
    wait(1);
    shot("mode_move_full_night");
    // With the 15 hours from photographAllDay this makes 22 since the start, which brings the town
    // back to daylight.
    clock.advance(7 * 3600);
    frame();
    shot("mode_move_full_day");
}

TEST_P(Tour, BuildingModes)
{
    start(buildFreshTown);
    tap(picture("main_con_tower.png"));
    tap("gachabn", 1);
    shot("mode_build");
    tap("buildbtn_40");
    shot("mode_price");
    tap(nodeName::kRightButton, 2.2f);
    shot("lottery_works");
    wait(2);
    shot("lottery_result");
    tap(picture(kOkPicture));

    // A different node from the buildbtn_40 tapped above: that one chose the site, this one
    // belongs to what now stands there.
    tap("buillbtn_40");
    tap(picture("main_tower_tap_move.png"), 1);
    shot("mode_move");
    back();
    send(event::kShowSelectWorkBuill, 1);
    send(event::kInvisibleBtn);
    wait(1);
    shot("mode_work");
    back();

    // Copied before the building is deleted, because the demolition still needs its data
    // afterwards.
    const BuillStruct doomed = dataManager().getBuilding(40);
    dataManager().deleteBuilding(40);
    send(event::kShowBuilding);
    Main::running()->deleteSelectBuillding(doomed);
    wait(1);
    shot("demolition");
}

TEST_P(Tour, Fever)
{
    start(buildMiddlingTown);
    tap(tagged(TAG_TAP_SIZE_BTN));
    shot("tap_large");
    tap(tagged(TAG_FEVER_BTN));
    tap(labelled("观看视频"));
    shot("fever_offer");
    hostAnswers(hostCode::kFeverVideoWatched, 4.1f);
    shot("fever");
    // With the 4.1 seconds above, the result is photographed 11.1 seconds after the host's answer.
    wait(7);
    shot("fever_result");
    back();
    clock.advance(1500);
    wait(kSettle);
    shot("fever_recharging");
}

TEST_P(Tour, PettingAndOffers)
{
    start(buildFreshTown);
    const auto pet = [this](std::initializer_list<std::uint32_t> dice, float thenWait) {
        dataManager().spawnRelationship();
        frame();
        lookAt(named("rabit_0_39").position());
        // The dice are forced just before the tap, so that the frame above cannot use them up.
        random.force(dice);
        tap("relationship_1", thenWait);
    };
    const auto leave = [this] { tapAt(centre(-200, 0)); };

    pet({0}, 1);
    shot("pet_gauge");
    leave();
    // Tries talk 0, 1, 2 and so on through the second die, closing the last one each time, until a
    // talk with a second answer button comes up.
    for (std::uint32_t talk = 0; !has("button1"); ++talk) {
        leave();
        back();
        pet({1, talk}, 1);
    }
    shot("pet_question");
    tap("button0");
    shot("pet_reply");
    leave();
    dataManager().cheatRelationship49();
    pet({}, 2.1f);
    shot("pet_fullest");
    leave();

    for (const auto& [visitor, balloon] : {std::pair{TAG_SHEEP, "interstitial"}, {TAG_POME, "moviebtn"}}) {
        // Brings the visitor to the middle of the screen, so that the balloon can be tapped.
        lookAt(tagged(visitor).position());
        tap(balloon, 1);
        shot(fmt::format("offer_{}", balloon));
        tap("button1");
        shot(fmt::format("offer_{}_declined", balloon));
        leave();
    }
}

TEST_P(Tour, Sharing)
{
    start(buildFreshTown);
    Main& town = *Main::running();
    town.showFinder();
    send(event::kScreenShot);
    shot("finder");
    town.showFinder();
    // Has to come before the share window, which is given the path of the file written here.
    shot("screenshot_logo"); // the town as the window shows it
    town.screenShotShareWindow(
        (std::filesystem::path(TAMRO_SCREENS_DIR) / GetParam().name / "screenshot_logo.png").string());
    wait(kSettle);
    shot("screenshot");
    back();
    town.showNotificationConfirmWindow();
    wait(kSettle);
    shot("notification_consent");
    tap(nodeName::kRightButton);
    EXPECT_EQ(windowCount(), 0);
}

} // namespace
} // namespace test
