#pragma once

#include "Prelude.h"
#include "engine/ui/Button.h"

#include <string>
#include <vector>

namespace tamro {

class Modal;

// Children of the button layer. Those that the tutorial points at are in widgets/Tags.h.
inline constexpr int TAG_HEADER_BG = 2;
inline constexpr int TAG_CAMERA_BTN = 20031;
inline constexpr int TAG_SETTING_BTN = 21247;
inline constexpr int TAG_HAPPY_BTN = 21259;
inline constexpr int TAG_SPAWN_FRIEND_BTN = 21266;
inline constexpr int TAG_RABIT_LVUP_BTN = 21267;
inline constexpr int TAG_LVUP_BONUS_BTN = 21268;
inline constexpr int TAG_MISSION_BTN = 21269;
inline constexpr int TAG_RANKING_BTN = 21270;
inline constexpr int TAG_RANKING_BADGE = 21271;
inline constexpr int TAG_DAILY_MISSION_BTN = 21272;
inline constexpr int TAG_MAIL_BTN = 21273;
inline constexpr int TAG_EXCHANGE_BTN = 21281;

// The buttons round the edge of the main scene, and the column at the left into which a button slides for each reward
// that is waiting. The windows that they open are added to the layer's parent.
class UI final : public Layer {
public:
    static Ref<UI> create() { return make<UI>(); }

    // The fixed buttons (UILayer.cpp)

    void showSettingBtn();
    void showCameraBtn();
    void showBuildBtn();
    static Vec2 getBuildBtnPos();
    void showRabitBtn();
    static Vec2 getRabitBtnPos();
    // The partner's button.
    void ShowHappy();
    // The exchange button.
    void HuanQian();
    // The game has no ranking to offer yet.
    void showRankingBtn();
    static void showZelkAd();

    // Each builds its button on the first call, and shows or removes its badge on every call.
    void showDailyMissonBtn();
    void showMissonBtn();
    void showDailyMissonWindow();

    // The side column (UISideColumn.cpp). Each `show` adds, keeps or removes its button, as the state asks.

    void showLvupBonusBtn();
    void showPresentsBtn();
    void showNewsBtn();
    void showLoginBonusBtn();
    void showRabitLvupBtn();
    void showSpawnFriendBtn();
    void showReviewBtn();
    void showReviewWindow();

    // Where a button of the column comes to rest, or one that is not in it would.
    Vec2 getSideBtnPos(std::string_view name) const;
    void addSideBtn(std::string name);
    // Closes the column up. The caller then removes the button itself.
    void removeSideBtn(std::string_view name);
    // Slides there, then wiggles for ever.
    static Action getButtonAction(Vec2 from, Vec2 to);
    // The slide's time in seconds.
    static float getSideBtnSpeed(Vec2 from, Vec2 to);

    // Levels (UILevelUp.cpp)

    // Raises the town's level if its population allows.
    void showLvupHeader();
    void showLvupWindow();
    void showRabitLvupWindow();

    // What arrives by itself (UIArrivals.cpp)

    void showPresentWindow();
    void showNewsWindow();
    void showMailBtn();
    void showSpawnFriendWindow();

    // The exchange and the partner's picture (UIExchange.cpp)

    // Offers coins for gold.
    void ShowHuanQian();
    // Says that the gold is not enough.
    void HuanQianFangFa();
    void ShowWeiXin();

private:
    struct SideButton;

    void init() override;
    void update(float seconds) override;

    void refresh();
    Button& addMenu(Ref<Button> item, int tag);
    // Only its right button closes it, and the back key.
    static Modal& openRewardWindow(int tag, Size size, Vec2 position);

    void showSideBtn(const SideButton& kind, bool wanted, std::function<void()> action);
    void receiveLvupBonus(Modal& window);
    void openLetter(Vec2 position);

    float _refreshTimer = 0;
    std::vector<std::string> _sideBtnNames; // top slot first; each is the name of a child
};

} // namespace tamro
