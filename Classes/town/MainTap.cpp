/*
 * Runs the tap button and all that follows from a tap. A tap goes from Lianji to tapOnce, which
 * counts it for the daily mission and sends a rabbit to a site; during a fever it also pays coins.
 * The burst feeds the same Lianji from a clock, so its taps count and pay like the player's.
 * transForm switches the button between small and large and moves the fever gauge and the size
 * button to suit.
 */
#include "town/Main.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "services/AudioManager.h"
#include "services/Pevmanager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "town/Field.h"
#include "widgets/Coin.h"
#include "widgets/Controls.h"
#include "widgets/LTButton.h"
#include "widgets/Tags.h"

namespace tamro {
namespace {

constexpr std::string_view kSmallPicture = "tap_button_s.png";
constexpr std::string_view kLargePicture = "tap_button_l.png";
constexpr std::string_view kEnlargePicture = "tap_button_size_0.png";
constexpr std::string_view kShrinkPicture = "tap_button_size_1.png";
constexpr std::string_view kStretchTimer = "stretch";
constexpr float kLargeWidth = 709;
constexpr Vec2 kSqueezed{0.1f, 0.8f}; // the large picture at about the size of the small one
constexpr float kResizeSeconds = 0.3f;

// A burst fills a whole fever.
constexpr int kBurstTaps = 50;
constexpr float kBurstInterval = 0.2f;

constexpr int kMostFlyingCoins = 30;

Vec2 sizeButtonPlace(bool besideLargeButton)
{
    const Rect& screen = visibleRect();
    return besideLargeButton ? screen.origin() + Vec2{30, 300} : Vec2{centre().x - 60, screen.y + 270};
}

// Any tower, each as likely as the next. In a town without one, any site.
int destinationSite()
{
    // Sorted by site, so that the pick depends on the random draw alone and not on the order in
    // which the towers are handed over.
    std::vector<BuillStruct> towers = dataManager().getAllBuillStruct();
    std::ranges::sort(towers, {}, &BuillStruct::pos);
    return towers.empty() ? roll(kSiteCount) : pickOne(towers).pos;
}

} // namespace

Vec2 Main::tapBtnPlace()
{
    return {centre().x, visibleRect().y + 200};
}

void Main::showTapBtn()
{
    Sprite& rabbit = addTagged(Sprite::fromFrame("tap_button_usa.png"), TAG_TAP_RABIT).at(tapBtnPlace());

    LTButton& button = addTagged(LTButton::create(), TAG_TAP_BTN).at(tapBtnPlace());
    button.setFrame(kSmallPicture);
    // Each thumb that drums on it is a tap, though the other is still down.
    button.withoutPressZoom().takingEveryFinger().onTap([this] { Lianji(); });
    // A long press goes straight to tapOnce, so it does not advance tutorial18 as Lianji does.
    button.setLongTapFunc([this] { tapOnce(); });
    // Both handlers keep a reference to the rabbit, so it must stay in the scene as long as the
    // button does.
    button.setOnPressStateChangedToPressedFunc([&rabbit] { rabbit.setScale(1.1f); });
    button.setOnPressStateChangedToNormalFunc([&rabbit] { rabbit.setScale(1); });

    Button& sizeButton = addTagged(Button::fromFrame(kEnlargePicture), TAG_TAP_SIZE_BTN)
                             .at(sizeButtonPlace(/*besideLargeButton=*/false));
    onClickLocked(sizeButton, [this] { transForm(); });
}

void Main::transForm()
{
    _tapBtnLarge = !_tapBtnLarge;
    Button& button = *child<Button>(TAG_TAP_BTN);
    button.setFrame(_tapBtnLarge ? kLargePicture : kSmallPicture);

    if (_tapBtnLarge) {
        // Fits the large picture to the screen's width: 640 / 709 is a scale of about 0.90.
        const Vec2 spanning{visibleRect().width / kLargeWidth, 1};
        const auto stretch = [&button, spanning](float t) { button.setPictureScale(lerp(kSqueezed, spanning, t)); };
        // Sets the squeezed size at once; otherwise the large picture could show at its old scale
        // until the timer first runs.
        stretch(0);
        button.schedule(kStretchTimer, tween(kResizeSeconds, stretch));
    } else {
        // A stretch that is still running would go on scaling the small picture. The large one
        // shrinks as a separate sprite, so the button itself is small at once.
        button.unschedule(kStretchTimer);
        button.setPictureScale({1, 1});
        Sprite& leaving = addTagged(Sprite::fromFrame(kLargePicture), TAG_TAP_BTN_SHRINKING).at(button.position());
        leaving.run(sequence(scaleTo(kResizeSeconds, kSqueezed.x, kSqueezed.y), removeSelf()));
    }

    // The gauge moves up to make room for the large button and back down for the small one.
    moveFeverBtn(!_tapBtnLarge);
    Button& sizeButton = *child<Button>(TAG_TAP_SIZE_BTN);
    sizeButton.setFrame(_tapBtnLarge ? kShrinkPicture : kEnlargePicture);
    sizeButton.run(moveTo(kResizeSeconds, sizeButtonPlace(_tapBtnLarge)));
}

// --- Tapping

void Main::Lianji()
{
    tapOnce();
    if (dataManager().getTutorialState() == cue::kLevelReached)
        tutorial18();
}

void Main::tapOnce()
{
    dataManager().addDailyMissionValue(kMissionTap);
    spawnRabit();
}

void Main::spawnRabit()
{
    play(sound::kUsaWalk);
    _field->showRabitGoTo(destinationSite());
    if (dataManager().isFeverTime())
        payFeverTap();
}

void Main::payFeverTap()
{
    // The result window reads this count, and so does PevADOK when it pays the takings once more.
    dataManager().setFeverTapNum(dataManager().getFeverTapNum() + 1);
    const int coins = feverCoinsPerTap();
    send(event::kAddCoin, coins);

    const Vec2 fountain = visibleRect().origin() + randomPointIn(visibleRect().size());
    // The full sum has been paid already; only the show is capped. For 45 coins, 30 fly.
    for (int i = 0; i < std::min(coins, kMostFlyingCoins); ++i)
        addTagged(Coin::create(), TAG_BONUS_COIN).at(fountain).bonusMove();
}

// The burst's flag outlasts a scene, and its count does not. It goes on for what is left of its fever.
void Main::resumeBurst()
{
    if (!Pevmanager::getInstance()->chainFlg)
        return;
    // With 4 s left, 20 taps are still due, so the count resumes at 30. With no fever it becomes
    // 50, and continueBurst then clears the flag.
    const float secondsLeft = dataManager().isFeverTime() ? dataManager().getWaitFeverTime() : 0;
    _chainCount = kBurstTaps - static_cast<int>(std::ceil(secondsLeft / kBurstInterval));
}

void Main::continueBurst(float seconds)
{
    // A reference, so that clearing it below clears the shared flag.
    bool& bursting = Pevmanager::getInstance()->chainFlg;
    if (!bursting)
        return;
    _chainTime += seconds;
    if (_chainTime < kBurstInterval)
        return;

    if (_chainCount < kBurstTaps) {
        Lianji();
        // Takes off one interval and keeps the rest, with one tap a call at most. After a frame of
        // 0.5 s, 0.3 s remains and the next call taps again.
        _chainTime -= kBurstInterval;
        ++_chainCount;
    } else {
        bursting = false;
        _chainTime = 0;
        _chainCount = 0;
    }
}

} // namespace tamro
