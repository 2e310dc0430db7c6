/*
 * Tries the small building blocks of the screens on an empty scene: windows, buttons, labels and
 * sprites. Windows are opened through one helper that counts close callbacks in a member shared by
 * all windows of a test, so closing twice or not at all shows in the number. Many expectations
 * hang on elapsed time, so the pauses passed to taps and waits are part of what is tested.
 */
#include "tests/player/Player.h"

#include "state/EventNames.h"
#include "state/Utils.h"
#include "widgets/Coin.h"
#include "widgets/Controls.h"
#include "widgets/DSprite.h"
#include "widgets/Error.h"
#include "widgets/LTButton.h"
#include "widgets/LockLayer.h"
#include "widgets/TSprite.h"
#include "widgets/Tags.h"

#include <gtest/gtest.h>

namespace test {
namespace {
using namespace tamro;

// An empty scene, with the game's pictures and texts loaded.
class Widgets : public testing::Test, public Player {
protected:
    Widgets()
    {
        start();
        show(make<Scene>());
    }

    Modal& open(bool closable = true)
    {
        Modal& window = openWindow(TAG_MODAL);
        window.createWindow({400, 400}, closable);
        window.setCloseCallback([this] { ++closes; });
        wait(kSettle);
        return window;
    }

    const Vec2 outside = centre(0, 400);
    int closes = 0;
};

TEST_F(Widgets, AWindowClosesOnceAndOnlyByATouchThatEndsOutside)
{
    Modal& window = open();
    tapAt(centre());
    drag(outside, centre());
    EXPECT_TRUE(window.getCloseOkFlg());

    const int clicks = audio().timesStarted("se/click.mp3");
    // This drag starts the closing. The tap and the close call after it come while the window is
    // still there, and must add neither a second callback nor a second click.
    drag(centre(), outside);
    tapAt(outside, 0.25f);
    window.close(true);
    EXPECT_EQ(windowCount(), 1);
    wait(0.05f);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(audio().timesStarted("se/click.mp3"), clicks + 1);
}

TEST_F(Widgets, AWindowMayRefuseTheTapOutsideOrTheCrossToo)
{
    open().setTapClose(false);
    tapAt(outside);
    tap(nodeName::kCloseMenu);
    EXPECT_EQ(closes, 1);

    open(false);
    tapAt(outside);
    EXPECT_FALSE(has(nodeName::kCloseMenu));
    EXPECT_EQ(windowCount(), 1);
}

TEST_F(Widgets, WindowButtonsIgnoreADoubleTapAndAClosingWindow)
{
    std::string taps;
    Modal& window = open();
    const Vec2 yes = placeOf(window.setRButton(
        "yes", [&] { taps += 'y'; }, true));
    const Vec2 no = placeOf(window.setLButton(
        "no", [&] { window.close(false); }, true));

    // Taps fall at about 0, 0.9 and 1.1 seconds. The third comes only 0.2 after the second and is
    // dropped, which leaves two letters.
    for (const float pause : {0.9f, 0.2f, 1.1f})
        tapAt(yes, pause);
    tapAt(no, 0);
    tapAt(yes);
    EXPECT_EQ(taps, "yy");
    EXPECT_EQ(closes, 0);
}

TEST_F(Widgets, OnlyTheNewestWindowDims)
{
    scene().setName(nodeName::kMainScene);
    const Modal& first = open();
    Modal& second = open();
    EXPECT_EQ(first.opacity(), 0);

    Modal& third = open();
    // Closing a window in the middle must not pass the dimming down while a newer one stands.
    second.close(true);
    wait(kSettle);
    EXPECT_EQ(first.opacity(), 0);
    EXPECT_EQ(third.opacity(), Filter::kOpacity);

    // Removed without close, the newest window must still hand the dimming on.
    open().removeFromParent();
    EXPECT_EQ(first.opacity(), 0);
    EXPECT_EQ(third.opacity(), Filter::kOpacity);

    third.removeFromParent();
    EXPECT_EQ(first.opacity(), Filter::kOpacity);
}

TEST_F(Widgets, AClockCheckActsOnlyForAnAskerThatIsStillThere)
{
    int acted = 0;
    const auto check = [&](Node& asker) {
        withClockChecked(asker, [&] { ++acted; });
        wait(kSettle);
    };
    check(scene());
    EXPECT_EQ(acted, 1);

    // Holds the reply back until the asker has been told to close, so the action must not run and
    // the count stays at 1.
    http().hold();
    Modal& asker = open();
    check(asker);
    asker.close(true);
    http().release();
    wait(kSettle);
    EXPECT_EQ(acted, 1);

    // Either of its buttons closes it, and nothing else does.
    for (const auto& [service, key, button] :
         {std::tuple{FakeHttp::timeService(300), "device_time_warning", "window_error_x.png"},
          std::tuple{FakeHttp::unreachable(), "network_warning", "window_button_0.png"}}) {
        http().respond = service;
        check(scene());
        tapAt(outside);
        EXPECT_TRUE(reads(caption(key, 20)->text()));
        tap(picture(button));
        EXPECT_EQ(windowCount(), 0) << button;
    }
    EXPECT_EQ(acted, 1);
    EXPECT_EQ(windowCount(), 0);
}

TEST_F(Widgets, AHeldButtonRepeatsFasterAndFaster)
{
    int repeats = 0;
    LTButton& button = scene().add(LTButton::create()).at(centre());
    button.setRectangle({100, 100});
    button.setLongTapTime(0.1f);
    button.setLongTapFunc([&] { ++repeats; });

    hold(button, 1.3f); // at 0.5, 0.9 and 1.2
    EXPECT_EQ(repeats, 3);
    // At least three more come in 0.5 seconds, where a fresh button would manage one at most.
    // After the reset the first gap is 0.5 again, so 0.3 seconds bring none.
    hold(button, 0.5f); // the pace has carried over
    EXPECT_GE(repeats, 6);

    repeats = 0;
    button.resetTmpTapTime();
    hold(button, 0.3f);
    EXPECT_EQ(repeats, 0);
}

TEST_F(Widgets, ARefusedPriceAlwaysGetsItsColourBack)
{
    Label& price = scene().add(label("50", 20));
    refusePrice(price);
    wait(0.2f);
    // The price is still red from the first refusal. Red must not be taken for the colour to
    // restore.
    refusePrice(price);
    EXPECT_EQ(price.color(), kRed);
    wait(1);
    EXPECT_EQ(price.color(), kBrown);
}

TEST_F(Widgets, OnlyANamedTSpriteFollowsTheHour)
{
    clock.advance(8 * 3600);
    const auto named = TSprite::createWithSpriteFrameName("window_x.png");
    const auto plain = TSprite::createWithSpriteFrame(named->frame());
    EXPECT_EQ(named->color(), Utils::getTimeColor(20));
    send(event::kChangeTimeColor, 17);
    EXPECT_EQ(named->color(), Utils::getTimeColor(17));
    EXPECT_EQ(plain->color(), kWhite);
}

TEST_F(Widgets, ADraggedSpriteStaysOnScreen)
{
    DSprite& sprite = scene().add(DSprite::createWithSpriteFrameName("window_x.png"));
    sprite.setRectangle({100, 100});
    sprite.at(centre());
    drag(centre(20, 0), centre(120, 30));
    EXPECT_EQ(sprite.position(), centre(100, 30));
    // The finger goes far past the top left, and the sprite stops with its centre 60 from both
    // edges, 50 of that being half its rectangle.
    drag(sprite.position(), {0, 2000});
    EXPECT_EQ(sprite.position(), (Vec2{visibleRect().x + 60, visibleRect().top() - 60}));
}

TEST_F(Widgets, CoinsAndLocksRemoveThemselves)
{
    Button& button = scene().add(Button::rectangle({100, 100})).at(centre());
    scene().add(Coin::create()).bonusMove();
    scene().add(Lock::create(1.2f));
    // Just short of the lock's 1.2 seconds, so button, coin and lock are all there; 0.1 later only
    // the button is left.
    wait(1.15f);
    EXPECT_FALSE(canReach(button));
    EXPECT_EQ(scene().children().size(), 3U);
    wait(0.1f);
    EXPECT_EQ(scene().children().size(), 1U);
}

} // namespace
} // namespace test
