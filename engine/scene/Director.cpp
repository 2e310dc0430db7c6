/*
 * Advances and draws the running scene and passes input to it. A step first starts or advances a
 * scene change, then ticks the nodes that are awake, and last lets go of nodes that were removed
 * or fell asleep. The frame and design sizes together set the visible rectangle and the scale,
 * which convert between pixels and points.
 */
#include "engine/scene/Director.h"

#include "engine/input/TextField.h"
#include "engine/render/DrawList.h"

#include <limits>

namespace engine {

Director::~Director()
{
    clear();
}

// --- The screen

void Director::setDesignSize(Size points)
{
    _designSize = points;
    fitDesign();
}

void Director::setFrameSize(Size pixels)
{
    _frameSize = pixels;
    fitDesign();
}

void Director::fitDesign()
{
    // The larger of the two scales wins, so the design area covers the frame. A design of 480 by
    // 320 in a frame of 960 by 480 gives 2 pixels per point and a visible area of 480 by 240 that
    // starts at y 40.
    const Size design = _designSize;
    const Size frame = _frameSize;
    const bool narrow = frame.width * design.height <= frame.height * design.width;
    _pixelsPerPoint = narrow ? frame.height / design.height : frame.width / design.width;
    const Size visible = narrow ? Size{frame.width * design.height / frame.height, design.height}
                                : Size{design.width, frame.height * design.width / frame.width};
    _visible = Rect::of(design.centre() - visible.centre(), visible);
}

Vec2 Director::pointAt(Vec2 pixel) const
{
    return {_visible.x + pixel.x / _pixelsPerPoint, _visible.top() - pixel.y / _pixelsPerPoint};
}

Vec2 Director::pixelAt(Vec2 point) const
{
    return Vec2{point.x - _visible.x, _visible.top() - point.y} * _pixelsPerPoint;
}

// --- The frame loop

void Director::stopLoop()
{
    _looping = false;
    _touches.cancelAll();
}

void Director::end()
{
    _ended = true;
    stopLoop();
}

void Director::endInFailure(std::string reason)
{
    _failure = std::move(reason);
    end();
}

void Director::step(float seconds)
{
    if (!_looping)
        return;
    if (_next && !_change) {
        _touches.cancelAll();
        _change = std::exchange(_next, std::nullopt);
    }
    if (_change)
        advanceChange(seconds);
    tickNodes(seconds);
    _removed.clear();
}

void Director::tickNodes(float seconds)
{
    // Nodes that wake during the loop are appended, and take their first tick in the next frame.
    for (std::size_t i = 0, count = _ticking.size(); i < count; ++i) {
        // A node that falls asleep leaves a null behind, so the places of the others hold until
        // the loop is over.
        if (!_ticking[i]->tick(seconds))
            keepUntilFrameEnds(std::move(_ticking[i]));
    }
    std::erase(_ticking, nullptr);
}

void Director::draw(DrawList& list)
{
    list.reset(_visible, _pixelsPerPoint);
    const auto kind = _change ? _change->transition.kind : Transition::Kind::Cut;
    const float progress = _change ? _change->progress() : 1;

    if (kind == Transition::Kind::MoveInFromTop) {
        if (_change->other)
            _change->other->render(list, {});
        // The scene slows down as it lands: with a design height of 320 it is 320 up at the start,
        // 80 at half time and 0 at the end.
        const float rise = _designSize.height * (1 - progress) * (1 - progress);
        list.setState({.clip = _visible.intersection({0, rise, _designSize.width, _designSize.height})});
        _scene->render(list, {.ty = rise});
    } else if (_scene) {
        _scene->render(list, {});
    }

    if (kind == Transition::Kind::FadeThroughBlack) {
        // This is 0 at both ends and 255 at half time, when the scenes swap behind the black. A
        // quarter of the way gives 127.
        const auto darkness = static_cast<std::uint8_t>(255 * (1 - std::abs(2 * progress - 1)));
        list.setState({.order = std::numeric_limits<float>::max(), .clip = _visible});
        list.addRectangle(_visible, {}, {.color = kBlack, .opacity = darkness});
    }
    list.finish();
}

// --- Scenes

void Director::replaceScene(Ref<Scene> scene, Transition transition)
{
    // A second call before the next step replaces the first. During a change, the request waits
    // until that change is over.
    _next = Change{std::move(scene), transition};
}

void Director::advanceChange(float seconds)
{
    Change& change = *_change;
    change.elapsed += seconds;

    const bool fading = change.transition.kind == Transition::Kind::FadeThroughBlack;
    if (!change.swapped && (!fading || change.progress() >= 0.5f)) {
        change.swapped = true;
        if (_scene)
            _scene->leaveStage();
        // From here on the outgoing scene is in `other`, which keeps it alive for drawing until
        // the change is over.
        std::swap(_scene, change.other);
        _scene->enterStage();
    }
    if (change.progress() >= 1)
        _change.reset();
}

void Director::clear()
{
    if (_scene)
        _scene->leaveStage();
    _scene.reset();
    _next.reset();
    _change.reset();
    // Node::wake passes over a node that is marked awake, so the marks must go with the list.
    for (const Ref<Node>& node : std::exchange(_ticking, {}))
        node->_awake = false;
    _removed.clear();
}

// --- Input

void Director::touch(TouchPhase phase, int id, Vec2 location)
{
    if (!takesInput())
        return;
    if (const TextField* field = textFocus(); field && phase == TouchPhase::Began && !field->isHit(location))
        setTextFocus(nullptr);
    _touches.touch(*_scene, phase, id, location);
}

void Director::wheel(Vec2 location, float notches)
{
    if (takesInput())
        TouchRouter::wheel(*_scene, location, notches);
}

void Director::key(Key key)
{
    if (!takesInput())
        return;
    Node* field = textFocus();
    if (!field || !field->keyPressed(key))
        static_cast<Node&>(*_scene).keyPressed(key);
}

TextField* Director::textFocus() const
{
    return onStage(_textFocus);
}

void Director::setTextFocus(TextField* field)
{
    TextField* previous = textFocus();
    if (previous == field)
        return;
    // The focus moves before the fields are told, so their handlers find the new one in place.
    _textFocus = field ? weakTo(*field) : Weak<TextField>();
    if (previous)
        previous->focusChanged(false);
    if (field)
        field->focusChanged(true);
}

} // namespace engine
