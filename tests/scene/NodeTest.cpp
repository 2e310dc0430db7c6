/*
 * Pins down the rules of the scene tree: where nodes lie and how they are found, when removed
 * nodes fall silent and die, how actions and timers spend time, and how the director changes
 * scenes. Callbacks add their notes to a shared diary, so one string shows both what ran and in
 * which order. Time moves only when a test advances it, which makes the expected values exact.
 */
#include "tests/scene/SceneTest.h"

namespace test {
namespace {

using Nodes = SceneTest;
using Actions = SceneTest;
using Scenes = SceneTest;

TEST_F(Nodes, AChildCountsFromItsParentsCornerAndTurnsClockwise)
{
    Sprite& parent = root.add(Sprite::rectangle({200, 100})).at(300, 400);
    const Node& child = parent.add(Group::create()).at(200, 50);
    // The parent is centred on (300, 400), so its lower left corner is at (200, 350), and adding
    // (200, 50) gives (400, 400).
    EXPECT_THAT(child.toWorld().apply({}), IsAbout(Vec2{400, 400}));

    parent.scaled(2).rotated(90);
    // The child lies 100 to the right of the parent's centre. Doubled and turned clockwise by 90
    // degrees, that becomes 200 downwards.
    EXPECT_THAT(child.toWorld().apply({}), IsAbout(Vec2{300, 200}));

    Layer& layer = root.add(Layer::create()).at(10, 0).scaled(0.5f);
    // A layer scales about its middle, so halving it leaves the centre at (384, 512) plus the
    // shift of 10.
    EXPECT_THAT(layer.worldBox().centre(), IsAbout(Vec2{394, 512}));
}

TEST_F(Nodes, ALookUpFindsTheFirstInDrawingOrder)
{
    Node& front = root.add(Group::create(), 5, 7).named("twin");
    Node& back = root.add(Group::create(), 1, 7).named("twin");
    Node& deep = back.add(Group::create()).add(Sprite::rectangle({})).named("deep");

    // Added second but with the lower order, 1 against 5, so it is drawn first and found first.
    EXPECT_EQ(root.child(7), &back);
    front.setLocalOrder(1);
    EXPECT_EQ(root.child("twin"), &front) << "of equals, the one added first";
    // A plain name searches direct children only; the leading slashes search the whole tree.
    EXPECT_EQ(root.child("deep"), nullptr);
    EXPECT_EQ(root.child("//deep"), &deep);
    EXPECT_EQ(root.child<Button>("//deep"), nullptr);
}

TEST_F(Nodes, ARemovedNodeFallsSilentAtOnceAndLivesToTheEndOfTheFrame)
{
    Node& window = root.add(Group::create());
    Node& inner = window.add(Group::create());
    // Covers the three ways a node can be called back: by message, by action and by timer.
    inner.hear("ping", note("heard"));
    inner.run(after(0, note("acted")));
    inner.scheduleOnce("timer", 0, note("timed"));
    const Weak<Node> weak = weakTo(inner);

    window.removeFromParent();
    send("ping");
    EXPECT_FALSE(weak.expired());
    // The node is still alive here but counts as gone, because it has left the scene.
    EXPECT_EQ(onStage(weak), nullptr);
    frame();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(diary, "");
}

TEST_F(Nodes, AListenerEndsWithANodeThatNeverEnteredAScene)
{
    auto node = Group::create();
    node->hear("ping", note("a"));
    send("ping");
    // Drops the last reference, so the node dies at once and the second ping finds no listener.
    node.reset();
    send("ping");
    EXPECT_EQ(diary, "a");
}

TEST_F(Actions, WaitForTheStageAndCarryLeftOverTime)
{
    const auto node = Group::create();
    node->run(sequence(moveTo(0.25f, {100, 0}), call(note("a")), moveBy(0.5f, {0, 100}), call(note("b"))));
    // This second must not count, because the node is not yet in a scene.
    wait(1);
    root.add(node);

    // The first move uses 0.25 s and the other 0.25 s carries over into the second, which gets
    // halfway, to a height of 50.
    runtime().advance(0.5f);
    EXPECT_THAT(node->position(), IsAbout(Vec2{100, 50}));
    runtime().advance(0.25f);
    EXPECT_EQ(node->position(), (Vec2{100, 100}));
    EXPECT_EQ(diary, "ab");
    EXPECT_EQ(node->runningActionCount(), 0);
}

TEST_F(Actions, RepeatsKeepTimeAndASpawnEndsWithItsLongestPart)
{
    // Each round lasts 0.3 s, as long as its longest part. The notes come at 0.1, 0.4 and 0.7 s
    // and the full stop at 0.9 s.
    root.run(sequence(repeat(3, spawn(after(0.1f, note("a")), delay(0.3f))), call(note("."))));
    wait(0.85f);
    EXPECT_EQ(diary, "aaa");
    wait(0.05f);
    EXPECT_EQ(diary, "aaa.");

    int ticks = 0;
    root.scheduleEvery("tick", 0.07f, [&] { ++ticks; });
    root.run(forever(call([] {}))); // takes no time, and must not hang the frame
    wait(70.05f);
    // 70.05 / 0.07 is just over 1000. A timer that dropped the time left over in each frame would
    // fall behind.
    EXPECT_EQ(ticks, 1000);
}

TEST_F(Actions, AnActionThatStopsItselfGoesNoFurther)
{
    constexpr int kTag = 1;
    const auto replace = [this] { root.runInstead(after(0.1f, note("new")), kTag); };
    // The first call replaces the very sequence it runs in, so the rest of that sequence must not
    // follow.
    root.run(sequence(call(replace), call(note("old"))), kTag);
    root.add(Group::create()).run(sequence(removeSelf(), call(note("ghost"))));
    wait(1);
    EXPECT_EQ(diary, "new");
}

TEST_F(Actions, TimersAreKeyedAndApartFromActions)
{
    root.scheduleOnce("key", 0.1f, note("replaced"));
    root.scheduleOnce("key", 0.2f, note("kept"));
    root.scheduleOnce("other", 0.1f, note("cancelled"));
    root.unschedule("other");
    EXPECT_EQ(root.runningActionCount(), 0);
    // Leaves timers alone: the one under "key" still fires, though only as last scheduled.
    root.stopAllActions();
    wait(1);
    EXPECT_EQ(diary, "kept");
}

TEST_F(Actions, TweensReachTheirGoals)
{
    Sprite& sprite = root.add(Sprite::rectangle({10, 10}));
    sprite.run(spawn(easeInOut(scaleTo(1, 3, 5), 3), rotateBy(1, -90), fadeTo(1, 55), tintTo(1, {55, 255, 0}),
                     moveBy(1, {10, 0}), moveBy(1, {0, 20}), blink(1, 1)));
    wait(0.25f);
    // A quarter of the way, the easing has reached 0.5 * 0.5³ = 0.0625, so the scale is 1 + 2 *
    // 0.0625 across and 1 + 4 * 0.0625 upwards. The fade is linear: 255 - 50 = 205.
    EXPECT_THAT(sprite.scale(), IsAbout(Vec2{1.125f, 1.25f}));
    EXPECT_EQ(sprite.opacity(), 205);
    EXPECT_FALSE(sprite.isVisible());

    wait(0.75f);
    EXPECT_EQ(sprite.scale(), (Vec2{3, 5}));
    EXPECT_EQ(sprite.rotation(), -90);
    EXPECT_EQ(sprite.color(), (Color{55, 255, 0}));
    // Two moves running together add up instead of overwriting each other.
    EXPECT_THAT(sprite.position(), IsAbout(Vec2{10, 20}));
    EXPECT_TRUE(sprite.isVisible());
}

TEST_F(Scenes, TheDesignCoversEveryShapeOfScreen)
{
    Director& director = runtime().director;
    director.setFrameSize({1080, 1920});
    // The height fills the screen at 1920 / 1024 = 1.875 pixels a point, which leaves 1080 / 1.875
    // = 576 of the 768 points in width, 96 cut from each side. Pixels count down from the top,
    // points up from the bottom.
    EXPECT_EQ(visibleRect(), (Rect{96, 0, 576, 1024}));
    EXPECT_THAT(director.pointAt({0, 0}), IsAbout(Vec2{96, 1024}));
    EXPECT_THAT(director.pixelAt({384, 0}), IsAbout(Vec2{540, 1920}));

    director.setFrameSize({1000, 1000});
    // A square screen is filled by the width instead, so 128 points are cut from the top and the
    // bottom.
    EXPECT_EQ(visibleRect(), (Rect{0, 128, 768, 768}));
}

TEST_F(Scenes, AChangeBeginsNextFrameAndTakesNoInputUntilItIsOver)
{
    constexpr Vec2 kPlace{384, 512};
    for (const Transition transition : {Transition::fade(1), Transition::moveInFromTop(1)}) {
        const Weak<Scene> old = weakTo(scene());
        const auto next = make<Scene>();
        addButton(*next, "new", kPlace);
        diary.clear();

        runtime().director.replaceScene(next, transition);
        EXPECT_EQ(&scene(), old.lock().get());
        // These taps fall within the one second change and must be lost; after them 1.2 s have
        // passed and the next one counts.
        for (int taps = 0; taps < 4; ++taps)
            tapAt(kPlace, 0.3f);
        EXPECT_EQ(diary, "");
        tapAt(kPlace);
        EXPECT_EQ(diary, "new");
        EXPECT_TRUE(old.expired());
    }
}

TEST_F(Scenes, AStoppedLoopRunsOnlyWhatOtherThreadsPost)
{
    root.run(after(0.1f, note("action")));
    runtime().director.stopLoop();
    runtime().mainQueue.post(note("posted "));
    // The action would be due after 0.1 s but stands still for this whole second, while the posted
    // note runs.
    wait(1);
    runtime().director.restartLoop();
    wait(1);
    EXPECT_EQ(diary, "posted action");

    runtime().director.end();
    // Restarting undoes a stop but not an end.
    runtime().director.restartLoop();
    EXPECT_FALSE(runtime().director.isLooping());
}

} // namespace
} // namespace test
