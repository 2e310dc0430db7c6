/*
 * Steps the engine by hand inside the test's process, finds nodes in the running scene and sends
 * touches, keys and text to them. Waits and gestures all pass time through frame(), which moves
 * the wall clock and the engine together. Searches go through lookFor(); touches on a node go
 * through controlOf(), which picks the node that takes them, and canReachAt(), which checks that
 * it would. What is not found or reached ends in fail(), whose exception carries the reason.
 */
#include "tests/support/Stage.h"

#include "engine/input/TextField.h"
#include "engine/render/DrawList.h"
#include "engine/ui/ListView.h"

namespace test {
using namespace engine;
namespace {

template <class... Args>
[[noreturn]] void fail(fmt::format_string<Args...> message, Args&&... args)
{
    throw std::runtime_error(fmt::format(message, std::forward<Args>(args)...));
}

// The predicate keeps the view and not a copy, so the name must outlive it. Here each is used up
// within one search.
auto isNamed(std::string_view name)
{
    return [name](const Node& node) { return node.name() == name; };
}

auto showsPicture(std::string_view frameName)
{
    return [frameName](const Node& node) {
        const auto* sprite = dynamic_cast<const Sprite*>(&node);
        return sprite && sprite->frameName() == frameName;
    };
}

// `what` completes the message, as in "nothing on screen is named shop".
Node& found(Node* node, std::string_view what)
{
    if (!node)
        fail("nothing on screen is {}", what);
    return *node;
}

// A menu stands for its item, and a node that takes touches itself, or is a button, for itself.
// Any other gives way to the button above it in the tree, if there is one.
Node& controlOf(Node& node)
{
    if (const auto* menu = dynamic_cast<Menu*>(&node))
        return menu->item();
    auto* button = node.isTouchEnabled() || dynamic_cast<Button*>(&node) ? nullptr : node.ancestor<Button>();
    return button ? *button : node;
}

} // namespace

// Goes up to the root and joins the parts with slashes, as in "scene/panel/ok#3". A node without a
// name is given by its picture's frame, if it is a sprite, and its tag is added if it has one.
std::string describe(const Node& node)
{
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    std::string own = node.name();
    if (own.empty() && sprite)
        own = sprite->frameName();
    if (node.tag() != Node::kNoTag)
        own += fmt::format("#{}", node.tag());
    return node.parent() ? describe(*node.parent()) + '/' + own : own;
}

Stage::Stage(Size screen) : _screen(screen)
{
    restartEngine();
}

void Stage::restartEngine()
{
    // The old engine is destroyed before the new one is built in the same folder, so the new one
    // finds the files that the old one left. References to the old runtime, fakes or nodes are
    // invalid from here on.
    _run.emplace(folder.path());
    runtime().director.setDesignSize(kTablet);
    runtime().director.setFrameSize(_screen);
}

Scene& Stage::scene() const
{
    return static_cast<Scene&>(found(Director::get().runningScene(), "a scene"));
}

// --- Time

void Stage::frame(float seconds)
{
    // The clock goes first, so that what runs in this step reads the time at its end.
    clock.advance(seconds);
    runtime().advance(seconds);
}

void Stage::hurry(float seconds)
{
    for (long frames = std::lround(seconds / Runtime::kLongestStep); frames > 0; --frames)
        frame(Runtime::kLongestStep);
}

void Stage::wait(float seconds)
{
    // Rounds to whole frames: half a second is 30 frames at the usual length and 5 at 0.1 s. A
    // wait of less than half a frame runs none, but still draws.
    for (long frames = std::lround(seconds / _frameTime); frames > 0; --frames)
        frame(_frameTime);
    // Nothing looks at the list, but making it finds what only drawing can.
    DrawList list;
    runtime().director.draw(list);
}

void Stage::waitUntil(const std::function<bool()>& condition, float atMost)
{
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no time. The default of 30 s allows 1800 frames of the usual length.
    for (long frames = std::lround(atMost / _frameTime); !condition(); --frames) {
        if (frames == 0)
            fail("still waiting after {} s", atMost);
        frame(_frameTime);
    }
}

// --- Looking

Node* Stage::lookFor(const std::function<bool(const Node&)>& wanted) const
{
    Node* last = nullptr;
    // The walk does not stop at the first match: each later one replaces it.
    scene().forEachDescendant([&](Node& node) {
        if (wanted(node) && node.isShowing())
            last = &node;
    });
    return last;
}

bool Stage::has(std::string_view name) const
{
    return lookFor(isNamed(name));
}

bool Stage::hasPicture(std::string_view frameName) const
{
    return lookFor(showsPicture(frameName));
}

bool Stage::reads(std::string_view text) const
{
    return lookFor([text](const Node& node) {
        const auto* label = dynamic_cast<const Label*>(&node);
        return label && label->text().find(text) != std::string::npos;
    });
}

Node& Stage::findNamed(std::string_view name) const
{
    return found(lookFor(isNamed(name)), fmt::format("named {}", name));
}

Node& Stage::findTagged(int tag) const
{
    return found(lookFor([tag](const Node& node) { return node.tag() == tag; }), fmt::format("tagged {}", tag));
}

Sprite& Stage::picture(std::string_view frameName) const
{
    // The cast holds because showsPicture() accepts nothing but sprites.
    return static_cast<Sprite&>(found(lookFor(showsPicture(frameName)), frameName));
}

Label& Stage::labelled(std::string_view text) const
{
    Node* node = lookFor([text](const Node& candidate) {
        const auto* label = dynamic_cast<const Label*>(&candidate);
        return label && label->text() == text;
    });
    return static_cast<Label&>(found(node, fmt::format("labelled \"{}\"", text)));
}

// --- Touching

Vec2 Stage::placeOf(Node& node) const
{
    const Rect box = controlOf(node).worldBox();
    const Rect onScreen = box.intersection(visibleRect());
    // A control that is partly off screen is touched in the middle of the part that shows. If none
    // shows, its own centre is returned, and canReachAt() refuses that for lying outside the
    // visible area.
    return (onScreen.empty() ? box : onScreen).centre();
}

bool Stage::canReach(Node& node) const
{
    return canReachAt(node, placeOf(node));
}

bool Stage::canReachAt(Node& node, Vec2 place) const
{
    const Node& control = controlOf(node);
    const auto* button = dynamic_cast<const Button*>(&control);
    const auto targets = TouchRouter::targetsAt(scene(), place);
    // The control need only be among the router's targets for this place, not the first of them.
    return (!button || button->isEnabled()) && visibleRect().contains(place) &&
           std::ranges::find(targets, &control, &Ref<Node>::get) != targets.end();
}

void Stage::scrollIntoView(Node& node)
{
    const ListView* list = node.ancestor<ListView>();
    constexpr int kMostDrags = 20;
    for (int drags = 0; list && drags < kMostDrags; ++drags) {
        const Rect view = list->worldBox();
        const Vec2 place = controlOf(node).worldBox().centre();
        // Near enough once the control's centre is more than 5 points inside the view's edge. In a
        // view 400 high, one 300 below the middle is dragged up by 180, the most that keeps the
        // finger in the view; at 120 it is within 195 and the loop ends.
        if (std::abs(place.y - view.centre().y) < view.height / 2 - 5)
            return;
        const float distance = std::clamp(view.centre().y - place.y, -view.height * 0.45f, view.height * 0.45f);
        drag(view.centre(), view.centre() + Vec2{0, distance});
        // Lets the list come to rest, as the next round measures the control's place again. After
        // 20 drags the loop gives up without an error, and touchDown() then reports a control that
        // is still out of reach.
        wait(kSettle);
    }
}

void Stage::touchDown(Node& node, Vec2 place)
{
    if (!canReachAt(node, place)) {
        const auto targets = TouchRouter::targetsAt(scene(), place);
        fail("cannot touch {} at ({}, {}): the touch goes to {}", describe(node), place.x, place.y,
             targets.empty()                             ? "nothing"
             : targets.front().get() == &controlOf(node) ? "it, but it is locked or off screen"
                                                         : describe(*targets.front()));
    }
    touch(TouchPhase::Began, place);
}

void Stage::tap(Node& node, float thenWait)
{
    scrollIntoView(node);
    tap(node, placeOf(node), thenWait);
}

void Stage::tap(Node& node, Vec2 place, float thenWait)
{
    touchDown(node, place);
    // No frame passes between touch and lift, so nothing on a timer can run in between, unlike in
    // hold().
    touch(TouchPhase::Ended, place);
    wait(thenWait);
}

void Stage::hold(Node& node, float seconds)
{
    scrollIntoView(node);
    // Worked out once, so that the finger lifts where it went down even if the control moves or
    // shrinks while held.
    const Vec2 place = placeOf(node);
    touchDown(node, place);
    wait(seconds);
    touch(TouchPhase::Ended, place);
    frame();
}

void Stage::tapAt(Vec2 place, float thenWait)
{
    touch(TouchPhase::Began, place);
    touch(TouchPhase::Ended, place);
    wait(thenWait);
}

void Stage::drag(Vec2 from, Vec2 to, bool fling)
{
    constexpr int kSteps = 10;
    touch(TouchPhase::Began, from);
    for (int step = 1; step <= kSteps; ++step) {
        touch(TouchPhase::Moved, lerp(from, to, static_cast<float>(step) / kSteps));
        frame();
    }
    // The pause lets the finger's speed die away before it lifts; with `fling` it lifts while
    // still moving.
    if (!fling)
        wait(0.3f);
    touch(TouchPhase::Ended, to);
    frame();
}

void Stage::pinch(Vec2 middle, float fromSpread, float toSpread)
{
    // Both fingers are sent before the frame runs, so the game never sees one moved without the
    // other. Around x = 400, a spread from 100 to 200 takes them from 350 and 450 to 300 and 500.
    const auto both = [&](TouchPhase phase, float spread) {
        touch(phase, middle - Vec2{spread / 2, 0}, 0);
        touch(phase, middle + Vec2{spread / 2, 0}, 1);
        frame();
    };
    constexpr int kSteps = 10;
    both(TouchPhase::Began, fromSpread);
    for (int step = 1; step <= kSteps; ++step)
        both(TouchPhase::Moved, std::lerp(fromSpread, toSpread, static_cast<float>(step) / kSteps));
    both(TouchPhase::Ended, toSpread);
}

void Stage::touch(TouchPhase phase, Vec2 place, int finger)
{
    runtime().director.touch(phase, finger, place);
}

void Stage::press(Key key, float thenWait)
{
    runtime().director.key(key);
    wait(thenWait);
}

void Stage::type(std::string_view text)
{
    // The text goes straight to the field that has the focus, without key events. With no focus
    // this throws.
    static_cast<TextField&>(found(runtime().director.textFocus(), "being edited")).textEntered(text);
}

} // namespace test
