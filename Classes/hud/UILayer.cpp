/*
 * Places the main screen's buttons and keeps them up to date. init() adds the fixed ones. After
 * the tutorial, update() calls refresh() about once a second, and the methods it calls check
 * whether their button or badge is due. They run again and again, so they must look for what is
 * already there before adding anything. Settings, catalog and missions open as children of the
 * parent, beside this layer and not inside it.
 */
#include "hud/UILayer.h"

#include "collections/RabitList.h"
#include "engine/core/Log.h"
#include "hud/DailyMission.h"
#include "hud/Mission.h"
#include "hud/Setting.h"
#include "services/AudioManager.h"
#include "services/Pevmanager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "town/Main.h"
#include "widgets/Controls.h"
#include "widgets/TSprite.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr float kRefreshSeconds = 1;
constexpr float kBottomRow = 150; // above the screen's lower edge

// A place in the column of buttons along the right edge.
Vec2 rightColumn(float down)
{
    // Measured from the top edge. The fixed buttons sit at 190, 250, 310 and 370, which makes 60
    // the usual step.
    return {visibleRect().right() - 30, visibleRect().top() - down};
}

Vec2 bottomRow(float shareOfWidth)
{
    return visibleRect().origin() + Vec2{visibleRect().width * shareOfWidth, kBottomRow};
}

// Can be called at any time with the same answer: a badge is added only if missing.
void showBadge(Node& button, std::string_view name, bool wanted)
{
    if (!wanted)
        button.removeChild(name);
    else if (!button.child(name))
        button.add(Sprite::fromFrame("main_sub_icon_badge.png")).named(name).centred();
}

bool hasDailyMissionReward()
{
    for (int index = 0; index < kDailyMissionCount; ++index) {
        if (DailyMission::isDue(index))
            return true;
    }
    return false;
}

} // namespace

void UI::init()
{
    // The host's flags are read once, here. A flag that changes later does not add or remove its
    // button.
    const Pevmanager& host = *Pevmanager::getInstance();
    showSettingBtn();
    if (host.cameraFlg)
        showCameraBtn();
    showBuildBtn();
    showRabitBtn();
    if (host.happyFlg)
        ShowHappy();
    showLvupBonusBtn();

    Sprite& background = addTagged(TSprite::createWithSpriteFrameName("main_header_bg.png"), TAG_HEADER_BG);
    // Reaches one unit past the top edge of the screen.
    background.anchored(anchor::kTop).at(centre().x, visibleRect().top() + 1);
    // The two mission buttons are added here as well as in refresh(), so they are on screen during
    // the tutorial too.
    showDailyMissonBtn();
    showMissonBtn();
    HuanQian();

    scheduleOnce("showZelkAd", 1, showZelkAd);
    hear(event::kShowLvupHeader, [this] { showLvupHeader(); });
    scheduleUpdate();
}

void UI::update(float seconds)
{
    _refreshTimer += seconds;
    // The timer keeps growing during the tutorial, so the first refresh comes with the first
    // update after it has ended.
    if (_refreshTimer > kRefreshSeconds && dataManager().getTutorialEndFlg()) {
        refresh();
        // Starts again from this frame's time, not from zero. With frames of 0.25 seconds the
        // first refresh comes at 1.25, and the next one four frames, or one second, later.
        _refreshTimer = seconds;
    }
}

// Side buttons that become due together enter the column in this order.
void UI::refresh()
{
    showPresentsBtn();
    showNewsBtn();
    showDailyMissonBtn();
    showLoginBonusBtn();
    showMissonBtn();
    showMailBtn();
    showRabitLvupBtn();
    showSpawnFriendBtn();
    showReviewBtn();
}

// The tag goes to the menu that holds the button, while the button itself is returned. Looking the
// tag up later finds the menu, so it must not be treated as a Button.
Button& UI::addMenu(Ref<Button> item, int tag)
{
    return addTagged(Menu::holding(std::move(item)), tag).item().named("item");
}

// Without a close button, the player leaves through the button that the caller adds, and so cannot
// miss the reward. The opening sound is off too, which lets callers play their own.
Modal& UI::openRewardWindow(int tag, Size size, Vec2 position)
{
    Modal& window = openWindow(tag);
    window.createWindow(size, position, /*closable=*/false, /*animateCloseButton=*/false, /*playSound=*/false);
    return window;
}

void UI::showSettingBtn()
{
    Button& button = addMenu(Button::fromFrame("main_sub1_icon_setting.png"), TAG_SETTING_BTN);
    button.at(bottomRow(1) - Vec2{50, 0});
    button.onTap([this] { parent()->addTagged(Setting::create(), TAG_MODAL).createWindow(); });
}

void UI::showCameraBtn()
{
    addMenu(Button::fromFile("weixingongzhonghao.png"), TAG_CAMERA_BTN).at(rightColumn(190)).scaled(0.7f).onTap([this] {
        play(sound::kClick);
        ShowWeiXin();
    });
}

Vec2 UI::getBuildBtnPos()
{
    return bottomRow(0.25f);
}

void UI::showBuildBtn()
{
    addMenu(Button::fromFrame("main_con_tower.png"), TAG_BUILD_BTN).at(getBuildBtnPos()).onTap([this] {
        // The menu is opened before the tutorial is told to go on, as its next cue is about the
        // opened list.
        ancestor<Main>()->showBuildMenu();
        Main::continueTutorialAt(cue::kTowerListOpened);
    });
}

Vec2 UI::getRabitBtnPos()
{
    return bottomRow(0.75f);
}

void UI::showRabitBtn()
{
    addMenu(Button::fromFrame("main_con_usa.png"), TAG_RABIT_BTN).at(getRabitBtnPos()).onTap([this] {
        // The same order as for the build menu: first the window, then the cue.
        parent()->addTagged(RabitList::create(), TAG_WINDOW).createWindow();
        Main::continueTutorialAt(cue::kCatalogOpened);
    });
}

void UI::ShowHappy()
{
    Button& button = addTagged(Button::fromFile("ad_tiaozhuan.png"), TAG_HAPPY_BTN);
    button.at(visibleRect().origin() + Vec2{30, 350});
    button.onTap([] { Pevmanager::getInstance()->PevManagerCallJni(command::kTapTap); });
}

void UI::HuanQian()
{
    addTagged(Button::fromFile("huanqian.png"), TAG_EXCHANGE_BTN).at(rightColumn(370)).scaled(0.65f).onTap([this] {
        play(sound::kClick);
        ShowHuanQian();
    });
}

void UI::showRankingBtn()
{
    if (!dataManager().getTutorialEndFlg())
        return;
    removeChild(TAG_RANKING_BADGE);
    removeChild(TAG_RANKING_BTN);
    Button& button = addTagged(Button::fromFrame("main_sub1_icon_ranking_a.png"), TAG_RANKING_BTN);
    onClickLocked(button.at(rightColumn(370)), [] {});
}

void UI::showZelkAd()
{
    LOG_DEBUG("no promotion to show");
}

void UI::showDailyMissonBtn()
{
    // The button is made only once, so its tap lock and place survive the refreshes.
    if (!child(TAG_DAILY_MISSION_BTN)) {
        Button& button = addTagged(Button::fromFrame("main_sub2_icon_dm.png"), TAG_DAILY_MISSION_BTN);
        onTapLocked(button.named("daylymissionbtn").at(rightColumn(250)), [this] { showDailyMissonWindow(); });
    }
    // Outside the condition, because the badge has to appear and vanish on a button that already
    // exists.
    showBadge(*child(TAG_DAILY_MISSION_BTN), "daylymisssionbadge", hasDailyMissionReward());
}

void UI::showDailyMissonWindow()
{
    parent()->addTagged(DailyMission::create(), TAG_WINDOW).createWindow();
}

void UI::showMissonBtn()
{
    if (!child(TAG_MISSION_BTN)) {
        Button& button = addTagged(Button::fromFrame("main_sub1_icon_mission.png"), TAG_MISSION_BTN);
        button.named("missionbtn").at(rightColumn(310));
        onTapLocked(button, [this] { parent()->addTagged(Mission::create(), TAG_WINDOW).createWindow(); });
    }
    // Follows the same pattern, with DataManager deciding whether a reward is waiting.
    showBadge(*child(TAG_MISSION_BTN), "misssionbadge", dataManager().hasAchievementReward());
}

} // namespace tamro
