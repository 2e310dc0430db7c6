/*
 * Keeps the column of reward buttons in step with the state. Each reward's method works out
 * whether its button is wanted and leaves the rest to showSideBtn(), which adds or removes it. The
 * order of the column lives in _sideBtnNames, where an index is a slot, and each name there must
 * also be the name of a child. When one button goes, those below it slide up to fill the gap.
 */
#include "hud/UILayer.h"

#include "engine/actions/Actions.h"
#include "hud/LoginBonus.h"
#include "hud/Review.h"
#include "services/AudioManager.h"
#include "state/DataManager.h"
#include "town/Main.h"
#include "widgets/Controls.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr int kFirstReviewLv = 10;

// Slot 0 is the top one and each further slot lies 60 lower: slot 2 is at the visible height less
// 310.
Vec2 slotPosition(std::size_t slot)
{
    return {visibleRect().x + 30, visibleRect().height - 190 - 60 * static_cast<float>(slot)};
}

} // namespace

// The name identifies the button both among the children and in _sideBtnNames, so no two kinds may
// share one.
struct UI::SideButton {
    std::string_view name;
    std::string_view picture;
    int tag = kNoTag;
};

// Does nothing if the button is already as wanted, so it can be called again after any change of
// state.
void UI::showSideBtn(const SideButton& kind, bool wanted, std::function<void()> action)
{
    const bool shown = child(kind.name) != nullptr;
    if (shown && !wanted) {
        removeSideBtn(kind.name);
        removeChild(kind.name);
    } else if (wanted && !shown) {
        // The size before the name is added is the index that the name will get: with two buttons
        // shown, the new one goes to slot 2.
        const Vec2 slot = slotPosition(_sideBtnNames.size());
        Button& button = add(Button::fromFrame(kind.picture), std::max(kind.tag, 0), kind.tag).named(kind.name);
        // It starts a full screen height below its slot, which makes the slide last one second.
        button.at(slot - Vec2{0, visibleRect().height});
        button.run(getButtonAction(button.position(), slot));
        onTapLocked(button, std::move(action));
        addSideBtn(button.name());
    }
}

Vec2 UI::getSideBtnPos(std::string_view name) const
{
    const auto slot = std::ranges::find(_sideBtnNames, name);
    // For a name that is not in the column, find() gives the end, and so the next free slot.
    return slotPosition(static_cast<std::size_t>(slot - _sideBtnNames.begin()));
}

void UI::addSideBtn(std::string name)
{
    _sideBtnNames.push_back(std::move(name));
}

void UI::removeSideBtn(std::string_view name)
{
    std::erase(_sideBtnNames, name);
    for (std::size_t slot = 0; slot < _sideBtnNames.size(); ++slot) {
        // The pointer is not checked, so a child may be removed only after its name has left the
        // list.
        Node& button = *child(_sideBtnNames[slot]);
        button.stopAllActions();
        button.setRotation(0); // it may have been stopped in the middle of a wiggle
        button.run(getButtonAction(button.position(), slotPosition(slot)));
    }
}

Action UI::getButtonAction(Vec2 from, Vec2 to)
{
    // The turns add up to zero (45 - 90 + 90 - 45), so each round ends upright.
    auto wiggle = sequence(delay(1), rotateBy(0.1f, 45), rotateBy(0.1f, -90), rotateBy(0.1f, 90), rotateBy(0.1f, -45));
    return sequence(moveTo(getSideBtnSpeed(from, to), to), forever(std::move(wiggle)));
}

float UI::getSideBtnSpeed(Vec2 from, Vec2 to)
{
    // The speed is one screen height a second, and only the vertical distance counts. Buttons of
    // the column move upwards only, which keeps the time from being negative.
    return (to.y - from.y) / visibleRect().height;
}

void UI::showLvupBonusBtn()
{
    const bool waiting = dataManager().canReceiveLvupBonus();
    showSideBtn({nodeName::kLvupBonusButton, "main_sub2_icon_p.png", TAG_LVUP_BONUS_BTN}, waiting, [this] {
        showLvupWindow();
        Main::continueTutorialAt(cue::kBonusOpened);
    });
}

void UI::showPresentsBtn()
{
    showSideBtn({"presentsbtn", "main_sub2_icon_rb0.png"}, dataManager().canReceiveBox(), [this] {
        play(sound::kBonusTap);
        showPresentWindow();
    });
}

void UI::showNewsBtn()
{
    showSideBtn({"newsbtn", "main_sub2_icon_rb1.png"}, dataManager().canReceiveNewsPapar(), [this] {
        play(sound::kBonusTap);
        showNewsWindow();
    });
}

void UI::showLoginBonusBtn()
{
    showSideBtn({"loginbonus", "main_sub2_icon_dl.png"}, dataManager().canReceiveLoginBonus(),
                [] { runningScene().addTagged(LoginBonus::create(), TAG_WINDOW).createWindow(); });
}

void UI::showRabitLvupBtn()
{
    const bool waiting = dataManager().getRabitLvupReward() != 0;
    showSideBtn({"RabitLvupBtn", "main_sub2_icon_medal.png", TAG_RABIT_LVUP_BTN}, waiting,
                [this] { showRabitLvupWindow(); });
}

void UI::showSpawnFriendBtn()
{
    // Here kNone means that no friend is waiting.
    const bool waiting = dataManager().canSpwnFriend() != kNone;
    showSideBtn({"spawnFriendbtn", "main_sub2_icon_other.png", TAG_SPAWN_FRIEND_BTN}, waiting,
                [this] { showSpawnFriendWindow(); });
}

void UI::showReviewBtn()
{
    // At level 9 there is no button; from level 10 it shows until the review flag is 1.
    const bool wanted = dataManager().getReviewFlg() != 1 && dataManager().getCurrentLv() >= kFirstReviewLv;
    showSideBtn({"reviewbtn", "main_sub2_icon_review.png"}, wanted, [this] { showReviewWindow(); });
}

void UI::showReviewWindow()
{
    parent()->addTagged(Review::create(), TAG_MODAL).show();
}

} // namespace tamro
