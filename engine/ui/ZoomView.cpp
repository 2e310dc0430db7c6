/*
 * Shows part of a larger world by scaling and moving one node. The state is a zoom and the world's
 * point at the view's centre, and every change to either goes through look, which applies the
 * limits and then places the world. Touches, the wheel, timers and momentum only work out a new
 * centre or zoom for it. Panning and zooming have separate timers, so they can run together or be
 * stopped apart.
 */
#include "engine/ui/ZoomView.h"

#include "engine/actions/Actions.h"

namespace engine {
namespace {

constexpr float kFriction = 4;
constexpr float kPanSeconds = 0.25f;
constexpr float kZoomSeconds = 0.3f;
constexpr float kWheelSeconds = 0.15f;
constexpr float kZoomPerNotch = 1.15f;
constexpr std::string_view kPanTimer = "pan";
constexpr std::string_view kZoomTimer = "zoom";

float keptInside(float centre, float halfView, float world)
{
    // In a world 1000 wide with half a view of 200, the centre stays within 200 to 800. A world no
    // wider than the view is centred instead, which also keeps clamp's lower bound from passing
    // its upper one.
    return 2 * halfView >= world ? world / 2 : std::clamp(centre, halfView, world - halfView);
}

} // namespace

Ref<ZoomView> ZoomView::create(Size viewSize, Size worldSize, float minZoom, float maxZoom)
{
    return make<ZoomView>(viewSize, worldSize, minZoom, maxZoom);
}

ZoomView::ZoomView(Size viewSize, Size worldSize, float minZoom, float maxZoom)
    : _world(Group::create()), _minZoom(minZoom), _maxZoom(maxZoom)
{
    sized(viewSize).setTouchEnabled(true);
    _world->setSize(worldSize);
    look(worldSize.centre(), 1);
}

void ZoomView::init()
{
    add(_world);
    scheduleUpdate();
}

void ZoomView::look(Vec2 centre, float zoom)
{
    // The zoom is limited first, because half the view's size in world units depends on it: 400
    // points at zoom 2 show 200 units, so half is 100.
    _zoom = std::clamp(zoom, _minZoom, _maxZoom);
    const Vec2 half = size().centre() / _zoom;
    _centre = {keptInside(centre.x, half.x, _world->width()), keptInside(centre.y, half.y, _world->height())};
    _world->setScale(_zoom);
    _world->setPosition(size().centre() - _centre * _zoom);
}

void ZoomView::zoomAbout(Vec2 viewPoint, float zoom)
{
    const Vec2 fromCentre = viewPoint - size().centre();
    // The world's point under viewPoint must come out the same before and after. With centre 500,
    // a point 100 from the middle and zoom going from 1 to 2, that is 600, so the centre becomes
    // 500 + 100 - 50 = 550. The new zoom is clamped here as in look, or the centre would drift
    // once a limit is reached.
    look(_centre + fromCentre / _zoom - fromCentre / std::clamp(zoom, _minZoom, _maxZoom), zoom);
}

void ZoomView::stopPanning()
{
    unschedule(kPanTimer);
    _momentum.stop();
}

void ZoomView::stopZooming()
{
    unschedule(kZoomTimer);
    // A target left behind would be the starting value for the next turn of the wheel.
    _wheelZoom.reset();
}

void ZoomView::setZoom(float zoom)
{
    stopZooming();
    look(_centre, zoom);
}

void ZoomView::animateZoom(float zoom)
{
    zoomOver(kZoomSeconds, zoom);
}

void ZoomView::zoomOver(float seconds, float zoom)
{
    stopZooming();
    // Reads the centre afresh at each step, as panTo does with the zoom, so neither animation
    // overwrites the other's progress.
    const auto apply = [this, from = _zoom, zoom](float t) { look(_centre, std::lerp(from, zoom, t)); };
    schedule(kZoomTimer, easeOut(tween(seconds, apply), 2));
}

void ZoomView::setOffset(Vec2 offset)
{
    stopPanning();
    look(centreAt(offset), _zoom);
}

void ZoomView::animateOffset(Vec2 offset)
{
    panTo(centreAt(offset));
}

void ZoomView::bringToCentre(Vec2 point)
{
    const Vec2 toEdge{std::min(point.x, _world->width() - point.x), std::min(point.y, _world->height() - point.y)};
    // A point 100 from the edge in a view 400 wide needs zoom 200 / 100 = 2. If that is above the
    // maximum, look holds the zoom there and the point stops short of the centre.
    const float needed = std::max(width() / 2 / toEdge.x, height() / 2 / toEdge.y);
    // The zoom must not end after the pan, or the edge would hold the pan back.
    if (needed > _zoom)
        zoomOver(kPanSeconds, needed);
    panTo(point);
}

void ZoomView::panTo(Vec2 centre)
{
    stopPanning();
    const auto apply = [this, from = _centre, centre](float t) { look(lerp(from, centre, t), _zoom); };
    schedule(kPanTimer, easeOut(tween(kPanSeconds, apply), 2));
}

void ZoomView::update(float seconds)
{
    if (isDragging()) {
        _momentum.follow(seconds);
        return;
    }
    // Cleared in a frame after the last finger has lifted, not in touchEnded, so that a button can
    // still ask when the touch ends.
    _touchMoved = false;
    if (const Vec2 distance = _momentum.coast(seconds, kFriction); distance != Vec2{})
        look(_centre - distance / _zoom, _zoom);
}

void ZoomView::touchBegan(const Touch& touch)
{
    // A third finger is not recorded, so touchMoved finds no entry for it and ignores it.
    if (_fingers.size() == 2)
        return;
    _touchMoved = isDragging(); // a second finger makes it a pinch
    _fingers[touch.id] = touch.location;
    _momentum.stop();
}

void ZoomView::touchMoved(const Touch& touch)
{
    const auto finger = _fingers.find(touch.id);
    if (finger == _fingers.end() || (!_touchMoved && (touch.location - touch.start).length() < kDragThreshold))
        return;
    _touchMoved = true;
    unschedule(kPanTimer);

    if (_fingers.size() == 2) {
        pinch(touch);
    } else {
        const Vec2 distance = touch.location - finger->second;
        _momentum.dragged(distance);
        look(_centre - distance / _zoom, _zoom);
    }
    // Updated last, since pinch still needs the old place. Moves below the threshold return
    // earlier and leave it alone, so the first real step covers the whole way from where the
    // finger came down.
    finger->second = touch.location;
}

// The world's point between the two fingers stays between them.
void ZoomView::pinch(const Touch& touch)
{
    const Vec2 moved = _fingers.at(touch.id);
    const Vec2 other = (_fingers.begin()->first == touch.id ? *_fingers.rbegin() : *_fingers.begin()).second;
    // The lower bound keeps the division away from zero and stops fingers that nearly meet from
    // making the zoom leap.
    const float before = std::max((moved - other).length(), kDragThreshold);
    const float now = std::max((touch.location - other).length(), kDragThreshold);

    stopZooming();
    zoomAbout(localPoint((moved + other) / 2), _zoom * now / before);
    // When one finger moves, the midpoint moves half as far, hence the 2; the zoom used here is
    // already the new one.
    look(_centre - (touch.location - moved) / (2 * _zoom), _zoom);
}

void ZoomView::touchEnded(const Touch& touch)
{
    _fingers.erase(touch.id);
}

bool ZoomView::wheelTurned(Vec2 worldPoint, float notches)
{
    stopPanning();
    // Notches build on the target, not on the zoom reached so far: two quick ones from 1 aim at
    // 1.15 and then 1.3225, even if the first is still running.
    _wheelZoom = std::clamp(_wheelZoom.value_or(_zoom) * std::pow(kZoomPerNotch, notches), _minZoom, _maxZoom);
    const auto apply = [this, pivot = localPoint(worldPoint), from = _zoom, to = *_wheelZoom](float t) {
        zoomAbout(pivot, std::lerp(from, to, t));
    };
    schedule(kZoomTimer, sequence(easeOut(tween(kWheelSeconds, apply), 2), call([this] { _wheelZoom.reset(); })));
    return true;
}

} // namespace engine
