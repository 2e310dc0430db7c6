/*
 * Sends touches, drags, wheel turns, keys and web replies into a small scene and checks which
 * nodes respond. Buttons write their names into a shared diary when tapped, so its text shows who
 * got a tap and in what order. Time passes only as the tests run frames, which lets them place a
 * change exactly between the press and the release of a finger.
 */
#include "tests/scene/SceneTest.h"

#include "engine/ui/EditBox.h"
#include "engine/ui/WebView.h"
#include "engine/ui/ZoomView.h"

namespace test {
namespace {

constexpr Vec2 kMiddle{384, 512};

using Touches = SceneTest;

TEST_F(Touches, GoFrontToBackUntilSwallowed)
{
    Node& group = root.add(Group::create());
    addButton(group, "a", kMiddle);
    Button& b = addButton(root, "b", kMiddle).faded(0);
    Button& c = addButton(root, "c", kMiddle, 1).passingTouches();
    const auto tapped = [&] {
        diary.clear();
        tapAt(kMiddle);
        return diary;
    };

    // The topmost, c, gets the tap first and passes it on; b swallows it although it is fully
    // faded, so a hears nothing.
    EXPECT_EQ(tapped(), "cb");
    b.setEnabled(false);
    c.setVisible(false);
    EXPECT_EQ(tapped(), "a");
    b.setEnabled(true);
    // Global order outranks the order in the tree, so the group's button now lies above b, which
    // is enabled again.
    group.setGlobalOrder(1);
    EXPECT_EQ(tapped(), "a") << "raised with its parent";
}

TEST_F(Touches, ATapIsLostIfTheFingerOrTheButtonHasGone)
{
    const std::function<void(Button&)> mishaps[] = {
        [&](Button& button) { button.at(0, 0); },
        [&](Button& button) { button.setEnabled(false); },
        [&](Button& button) { button.setVisible(false); },
        [&](Button& button) { button.lockFor(1); },
        [&](Button& button) { button.removeFromParent(); },
        [&](Button&) { root.add(Layer::create()).setTouchEnabled(true); },
    };
    for (const auto& mishap : mishaps) {
        // Clears what the last round left, such as a moved or locked button. The diary is not
        // cleared, since no round may write to it.
        root.removeAllChildren();
        Button& button = addButton(root, "tapped", kMiddle);
        touch(TouchPhase::Began, kMiddle);
        mishap(button);
        frame();
        touch(TouchPhase::Ended, kMiddle);
        // The loop variable is a reference into the array, so the subtraction gives the mishap's
        // index.
        EXPECT_EQ(diary, "") << "mishap " << &mishap - mishaps;
    }
}

TEST_F(Touches, ALockedButtonSwallowsAndALockDoesNotEnable)
{
    addButton(root, "behind", kMiddle);
    Button& button = addButton(root, "a", kMiddle);
    button.lockFor(1);
    // This tap falls within the lock: neither button writes, so the locked one still keeps it from
    // the one behind. The next tap comes after the lock has run out.
    tapAt(kMiddle, 1);
    tapAt(kMiddle);
    EXPECT_EQ(diary, "a");

    button.lockFor(1);
    button.setEnabled(false);
    // Outlasts the lock, whose end must not undo the disabling.
    wait(2);
    EXPECT_FALSE(button.isEnabled());
}

// The second finger lands while the first is down, and lifts after it.
TEST_F(Touches, AButtonTakesOneFingerAtATimeUnlessItTakesEveryFinger)
{
    Button& one = addButton(root, "a", kMiddle);
    Button& every = addButton(root, "b", kMiddle + Vec2{200, 0}).takingEveryFinger();
    for (Button* button : {&one, &every}) {
        const Vec2 at = button->position();
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Began, at + Vec2{10, 10}, 1);
        touch(TouchPhase::Ended, at);
        // The first finger's release has tapped both buttons. Only the one that takes every finger
        // is still held, by the second.
        EXPECT_EQ(button->isPressed(), button == &every) << button->name();
        touch(TouchPhase::Moved, at + Vec2{0, 300}, 1);
        EXPECT_FALSE(button->isPressed()) << button->name() << ": the finger is off it";
        // Back on the button, the second finger's release counts as a tap again, but only for the
        // button that took it. This makes one "a" and two "b".
        touch(TouchPhase::Moved, at, 1);
        touch(TouchPhase::Ended, at, 1);
        EXPECT_FALSE(button->isPressed()) << button->name();
    }
    EXPECT_EQ(diary, "abb");
}

TEST_F(Touches, AHandlerMayRemoveItsOwnWindow)
{
    Node& window = root.add(Layer::create());
    addButton(window, "close", kMiddle).onTap([&] {
        window.removeFromParent();
        // Reads from the window after its removal, which works only because a removed node lives
        // on to the end of the frame.
        diary += window.children().front()->name();
    });
    tap("close");
    EXPECT_EQ(diary, "close");
}

class Lists : public SceneTest {
protected:
    // The view shows 400 of the page's 1000, so the list scrolls from 0 to 600. At first heights
    // 600 to 1000 are in view: "top" at 800 is in the middle and "low" at 500 is hidden.
    ListView& list = root.add(ListView::create({400, 400}, 1000)).at(kMiddle);
    Button& top = addButton(list.page(), "top", {200, 800});
    Button& low = addButton(list.page(), "low", {200, 500});
};

TEST_F(Lists, ADragOnAButtonScrollsAndOnlyWhatIsInViewCanBeTouched)
{
    tapAt(placeOf(low));
    // Starts on "top", which must give up its tap to the drag. Scrolled by 150, the view shows 450
    // to 850, so "low" can now be tapped.
    drag(kMiddle, kMiddle + Vec2{0, 150});
    wait(1);
    EXPECT_EQ(diary, "");
    EXPECT_NEAR(list.scrolled(), 150, 0.1f);
    tapAt(placeOf(low));
    EXPECT_EQ(diary, "low");
}

TEST_F(Lists, AFlingCoastsAndBouncesBackFromTheEnd)
{
    drag(kMiddle - Vec2{0, 190}, kMiddle + Vec2{0, 190}, true);
    // Passing 605 proves the overshoot, since the list ends at 600; a second later it must rest
    // exactly there.
    waitUntil([&] { return list.scrolled() > 605; }, 1);
    wait(1);
    EXPECT_EQ(list.scrolled(), 600);

    runtime().director.wheel(kMiddle, 100);
    wait(1);
    EXPECT_NEAR(list.scrolled(), 0, 0.01f);
}

TEST_F(Lists, ARaisedButtonDoesNotDragItsListUnderAMask)
{
    root.add(Layer::create()).setTouchEnabled(true);
    // Lifts the button above the layer that takes all touches, while its list stays below. The
    // button can be tapped, but neither a drag on it nor the wheel may move the list.
    top.raised(1);
    drag(kMiddle, kMiddle + Vec2{0, 150});
    runtime().director.wheel(kMiddle, -1);
    wait(1);
    EXPECT_EQ(list.scrolled(), 0);
    tap(top);
    EXPECT_EQ(diary, "top");
}

class Zooming : public SceneTest {
protected:
    Vec2 worldAt(Vec2 place) const { return view.world().localPoint(place); }

    // At the lowest zoom, 0.3, the world still measures 1800 by 1500.
    ZoomView& view = root.add(ZoomView::create(visibleRect().size(), {6000, 5000}, 0.3f, 2)).at(visibleRect().origin());
};

TEST_F(Zooming, KeepsTheCentreOrThePointUnderTheFingers)
{
    view.setOffset({-2000, -1500});
    const Vec2 atCentre = worldAt(kMiddle);
    view.setZoom(0.5f);
    EXPECT_THAT(worldAt(kMiddle), IsAbout(atCentre));

    const Vec2 place{300, 700};
    const Vec2 underFingers = worldAt(place);
    // Spreading the fingers from 100 to 300 triples the zoom, from 0.5 to 1.5.
    pinch(place, 100, 300);
    EXPECT_NEAR(view.zoom(), 1.5f, 0.001f);
    EXPECT_THAT(worldAt(place), IsAbout(underFingers));

    // Turns far enough to hit the upper limit of 2, where the point under the wheel must still
    // hold.
    runtime().director.wheel(place, 50);
    wait(1);
    EXPECT_EQ(view.zoom(), 2);
    EXPECT_THAT(worldAt(place), IsAbout(underFingers));
}

TEST_F(Zooming, NeverShowsBeyondTheWorld)
{
    view.setOffset({-100, -100});
    // Would move the offset from (-100, -100) to (200, 500) and fling it further; it must stop at
    // the world's corner.
    drag({200, 200}, {500, 800}, true);
    wait(2);
    EXPECT_THAT(view.offset(), IsAbout(Vec2{}));
    view.animateZoom(0.01f);
    wait(1);
    EXPECT_EQ(view.zoom(), 0.3f);
    EXPECT_THAT(view.offset(), IsAbout(Vec2{}));
}

TEST_F(Zooming, AButtonInTheWorldCanTellATapFromADrag)
{
    // The button passes its touches on, so that the view behind it also sees the drag.
    Button& button = addButton(view.world(), "site", worldAt(kMiddle)).passingTouches();
    button.onTap([&] { diary += view.isTouchMoved() ? "drag " : "tap "; });
    // The world moves with the finger, so the button stays under it and is tapped even after a
    // long drag. Its handler has to ask the view, which takes a shift of 3 by 3 for a tap.
    drag(kMiddle, kMiddle + Vec2{100, 0});
    drag(placeOf(button), placeOf(button) + Vec2{3, 3});
    EXPECT_EQ(diary, "drag tap ");
}

using Typing = SceneTest;

TEST_F(Typing, EditsWholeCharactersUpToTheLimit)
{
    runtime().frames.addSheet("images/main0");
    EditBox& box = root.add(EditBox::create({400, 60}, "window_waku.png", kBlack, 4)).at(kMiddle);
    box.setText("a兔");
    tapAt(kMiddle);
    box.textComposed("zi");
    press(Key::Backspace);
    EXPECT_EQ(box.text(), "a兔") << "the input method has the keys";

    // The line break is left out and the limit of 4 counts characters, not bytes, so "c" and "d"
    // no longer fit.
    type("子\nbcd");
    EXPECT_EQ(box.text(), "a兔子b");
    // Left goes before "b", Backspace removes "子", Home and Delete remove "a", and Right goes past
    // "兔", where the next letter lands.
    for (const Key key : {Key::Left, Key::Backspace, Key::Home, Key::Delete, Key::Right})
        press(key);
    type("é");
    EXPECT_EQ(box.text(), "兔éb");

    tapAt({400, 100});
    EXPECT_EQ(runtime().director.textFocus(), nullptr);
}

using WebPages = SceneTest;

TEST_F(WebPages, ShowTheirTextOrTheFailure)
{
    // The page mixes what must be dropped (title, script, comment, an unfinished tag) with what
    // must be read: upper-case tags, double spaces, named and numbered entities, and a bare
    // ampersand.
    http().respond = [](const HttpRequest&) {
        return HttpResponse{true, 200,
                            "<html><head><title>no</title></head><script>if (a < b) x();</script><!-- <p>no -->"
                            "<H1>Terms</H1>\n<p>Be  <b>kind</b> &amp; share &#20820;<br>& rest<p"};
    };
    WebView& view = root.add(WebView::create({400, 400}, "offline"));
    view.load("http://server.test/terms");
    frame();
    EXPECT_EQ(view.text(), "Terms\n\nBe kind & share 兔\n& rest");

    http().respond = FakeHttp::unreachable();
    view.load("http://server.test/terms");
    frame();
    EXPECT_EQ(view.text(), "offline");
}

} // namespace
} // namespace test
