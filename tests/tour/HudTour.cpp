/*
 * Photographs what lies around the town: the side buttons and their windows, settings, player
 * information, visitor profiles, missions, login bonus, shop and developer panel. Most windows are
 * opened by tapping, as a player would; a few states are brought about by calling the window or
 * sending an event directly. Server replies are swapped through the fake HTTP service and host
 * replies are given with hostAnswers, and both must be in place before the step that needs them.
 * Where side buttons are used, the case first waits for them to arrive.
 */
#include "engine/ui/ListView.h"
#include "hud/LoginBonus.h"
#include "hud/Setting.h"
#include "hud/UIHeader.h"
#include "hud/UILayer.h"
#include "scenes/Cheat.h"
#include "scenes/Shop.h"
#include "services/Host.h"
#include "services/Pevmanager.h"
#include "services/TranslateManager.h"
#include "state/EventNames.h"
#include "tests/tour/Tour.h"
#include "tests/towns/Towns.h"
#include "widgets/Tags.h"

namespace test {
namespace {
using namespace tamro;

// Seconds to wait after the start, or after a jump of the clock, before a side button is tapped or
// photographed.
constexpr float kButtonsArrive = 2.1f;

// A middling town in which every side button has something to offer.
void buildBusyTown()
{
    // Has to come first: everything below adds to the state this builder leaves.
    buildMiddlingTown();
    DataManager& game = dataManager();
    game.lvup();
    game.addPopulation(250);
    game.cheatRelationship49();
    for (int levels = 0; levels < 13; ++levels)
        game.lvupRabit(1);
    for (int fevers = 0; fevers < 20; ++fevers)
        game.addSpawnFriendNum(8);
    // Progress is made one call at a time, as play would make it, here 520 calls for the tap
    // mission.
    for (int taps = 0; taps < 520; ++taps)
        game.addDailyMissionValue(kMissionTap);
    for (int collections = 0; collections < 12; ++collections)
        game.addDailyMissionValue(kMissionIncome);
}

TEST_P(Tour, ButtonsAndRewards)
{
    // Both answers are given before the start, so the town opens with them already known.
    hostAnswers(hostCode::kShowCameraButton, 0);
    hostAnswers(hostCode::kShowHappyButton, 0);
    start(buildBusyTown);
    clock.advance(360);
    wait(kButtonsArrive);
    shot("hud_buttons");
    tap("mailbtn");
    shot("hud_letter");
    tap(picture("main_letters_txt.png"));

    for (const auto& [button, name] : {std::pair{"lvupbonusbtn", "hud_level_bonus"},
                                       {"presentsbtn", "hud_gift"},
                                       {"newsbtn", "hud_newspaper"},
                                       {"RabitLvupBtn", "hud_rabbit_reward"},
                                       {"spawnFriendbtn", "hud_new_visitor"}}) {
        tap(button);
        shot(name);
        // Not every one of these windows has a help button. Where there is one, the back inside
        // this block closes the help and the back after it closes the window itself, so the next
        // side button can be tapped.
        if (hasPicture("help_icon_0.png")) {
            tap(picture("help_icon_0.png"));
            shot(fmt::format("{}_help", name));
            back();
        }
        back();
    }
    tap("reviewbtn");
    shot("hud_review");
    tap("btn_1");
    shot("hud_review_answered");
    back();

    dataManager().addPopulation(1000);
    // The line above changes only the data; this event tells the display to take up the new
    // population.
    send(event::kShowPopulation);
    shot("hud_level_banner");
}

TEST_P(Tour, Menus)
{
    hostAnswers(hostCode::kShowCameraButton, 0);
    start(buildFreshTown);
    tap(tagged(TAG_SETTING_BTN));
    tap(labelled(text("volume_2")));
    tap(labelled(text("volume_1")));
    tap(labelled(text("volume_1")));
    shot("hud_settings");
    // Called directly on the open window, so the same settings are photographed with and without
    // the review button.
    tagged<Setting>(TAG_MODAL).showReviewBtn();
    shot("hud_settings_review");
    back();
    tap(tagged(TAG_CAMERA_BTN));
    shot("hud_partner");
    back();

    send(event::kAddGold, -1'051);
    // Gives the display time to react to the spent gold. The exchange button is then fetched
    // through a pointer that is dereferenced at once, so it must be there by now.
    wait(1);
    tap(*tagged(TAG_UI).child(TAG_EXCHANGE_BTN));
    shot("hud_exchange");
    tap(labelled("确定"));
    shot("hud_exchange_refused");
    const Rect frame = named(nodeName::kFrame).worldBox();
    const Node& cancel = *labelled("取消").parent();
    // Checks both the node that holds the label and the one around it, each by two opposite
    // corners, against the window's frame.
    for (const Rect& box : {cancel.worldBox(), cancel.parent()->worldBox()})
        EXPECT_TRUE(frame.contains(box.origin()) && frame.contains({box.right(), box.top()}));
    back();

    tagged(TAG_UI).removeChild(TAG_EXCHANGE_BTN); // whose place it would share
    tagged<UI>(TAG_UI).showRankingBtn();
    shot("hud_ranking_button");
}

TEST_P(Tour, PlayerInformation)
{
    start(buildBusyTown);
    tap(tagged(TAG_LV_BTN));
    shot("hud_information");
    tap(picture("help_icon_0.png"));
    shot("hud_information_help");
}

TEST_P(Tour, VisitorProfiles)
{
    start([] {
        buildFullTown();
        dataManager().setCurrentLv(51);
    });
    wait(1);
    tap("lvupbonusbtn");
    shot("hud_level_bonus_max");
    back();

    tap(tagged(TAG_LV_BTN));
    // The first visitor's label is tapped after this scroll, so it must still be within reach when
    // the twelfth is in view.
    scrollIntoView(labelled(text("friend_11")));
    shot("hud_information_visitors");
    tap(labelled(text("friend_0")));
    // The first profile is opened from the list, and the arrow leads from each to the next. The
    // number is padded to two digits, so visitor 3 becomes hud_profile_03 and the files sort in
    // order.
    for (int id = 0; id < kFriendCount; ++id) {
        shot(fmt::format("hud_profile_{:02}", id));
        tap(picture("usa_data_arrow.png"));
    }
}

TEST_P(Tour, Missions)
{
    start([] {
        buildBusyTown();
        // Different levels, one of them the highest, and a daily reward already taken make the
        // rows differ from each other in the pictures.
        dataManager().setAchievementLv(1, 2);
        dataManager().setAchievementLv(2, kMaxAchievementLv);
        dataManager().setAchievementLv(10, 4);
        dataManager().setReceivedDailyMission(kMissionHeart, 1);
    });
    for (const auto& [button, name, rows] : {std::tuple{"missionbtn", "hud_achievements", kAchievementCount},
                                             {"daylymissionbtn", "hud_daily", kDailyMissionCount}}) {
        tap(button);
        for (int row = 0; row < rows; row += 3) {
            // Each picture moves on by three rows of 150. The first stays at the top, and the
            // later ones go 70 further: row 0 scrolls to 0, row 3 to 520 and row 6 to 970.
            named<ListView>("scroll").scrollTo(150 * static_cast<float>(row) + (row > 0 ? 70.0f : 0.0f));
            shot(fmt::format("{}_{:02}", name, row));
        }
        tap(picture("help_icon_0.png"));
        shot(fmt::format("{}_help", name));
        back();
        back();
    }
}

TEST_P(Tour, LoginBonus)
{
    start([] {
        buildFreshTown();
        dataManager().receiveLoginBonus();
        dataManager().receiveLoginBonus();
    });
    // Two bonuses have been received already; a full day has to pass on the game's clock before
    // the next is tapped.
    clock.advance(24 * 60 * 60);
    wait(kButtonsArrive);
    tap("loginbonus");
    shot("hud_login");
    tap("receive");
    shot("hud_login_stamped");
    wait(2);

    // Puts up a fresh window directly, now that the bonus has been received, to show how it looks
    // with nothing left to take.
    scene().addTagged(tamro::LoginBonus::create(), TAG_WINDOW).createWindow();
    wait(kSettle);
    shot("hud_login_taken");
}

// Where a clock check is refused most often.
TEST_P(Tour, ErrorOverTheTown)
{
    start(buildFreshTown);
    wait(kButtonsArrive);
    tap("loginbonus");
    // Set only once the window is open, so the start goes undisturbed and the failure falls on the
    // tap that follows.
    http().respond = FakeHttp::unreachable();
    tap("receive");
    shot("error_town");
}

TEST_P(Tour, LoginBonusForAVideo)
{
    start(buildFreshTown);
    wait(kButtonsArrive);
    tap("loginbonus");
    Pevmanager::getInstance()->loginExtraFlg = true;
    tagged<LoginBonus>(TAG_WINDOW).offerDouble(); // the game never does
    shot("hud_login_double");
    tap("double");
    shot("hud_login_video_wait");
}

TEST_P(Tour, ShopAndDeveloperPanel)
{
    start(buildMiddlingTown);
    Shop& shop = show(Shop::create(0));
    shot("shop");
    // The offer is opened by calling the shop itself. Each such window is closed again before the
    // next call, so that they do not pile up.
    shop.confirm(7);
    wait(kSettle);
    shot("shop_offer");
    tap(nodeName::kCloseMenu);
    shop.confirm(8);
    wait(kSettle);
    tap(nodeName::kRightButton, 0.1f);
    shot("shop_refused");
    tap(nodeName::kCloseMenu);
    http().respond = FakeHttp::unreachable();
    shop.kiyakuWebView();
    wait(kSettle);
    shot("shop_terms");
    tap(nodeName::kCloseMenu);
    // Answers any request with the same small page, so the second call of the same method shows
    // the terms instead of the failure.
    http().respond = [](const HttpRequest&) {
        return HttpResponse{true, 200, "<h1>Terms of Use</h1><p>Be kind to the rabbits.</p><p>Share the carrots.</p>"};
    };
    shop.kiyakuWebView();
    wait(kSettle);
    shot("shop_terms_page");

    // Must be in place before the panel's talks are opened. copy_file throws if the target exists,
    // so the test's folder may not hold this file yet.
    std::filesystem::copy_file(resourceFolder() / "contact/_contact_3_en.plist", folder.path() / "_contact_3_en.plist");
    show(Cheat::create());
    shot("developer_panel");
    tap(labelled("会話"));
    shot("developer_talks");
    tap(labelled("0"));
    shot("developer_talk");
}

} // namespace
} // namespace test
