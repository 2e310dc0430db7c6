/*
 * Scrolls a tall page inside a clipped view by finger, momentum and wheel, and draws a scroll bar.
 * `_scrolled` is the one source of position: touches and `glide` change it, and `layOut` then
 * places the page and the bar. While a finger is down, `update` leaves the movement to the
 * touches; afterwards `glide` adds what remains of the wheel and the momentum, and springs the
 * list back from beyond its ends.
 */
#include "engine/ui/ListView.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

constexpr float kFriction = 3;
constexpr float kFrictionPastEnd = 25;
constexpr float kSpring = 14;
constexpr float kDragPastEnd = 0.45f;
// A touch that catches the list at this speed only stops it, and presses nothing.
constexpr float kCatchSpeed = 200;
constexpr float kWheelStep = 90;
constexpr float kWheelResponse = 20;

constexpr float kBarWidth = 5;
constexpr float kBarMargin = 5;
constexpr Color kBarColor{166, 166, 166};
constexpr int kBarOpacity = 200;

} // namespace

ListView::ListView(Size viewSize, float pageHeight) : _page(Group::create()), _bar(Sprite::rectangle({}, kBarColor))
{
    anchored(anchor::kCentre).sized(viewSize);
    setClipsChildren(true);
    setTouchEnabled(true);
    setWatchesChildTouches(true);
    _bar->anchored(anchor::kTopRight).faded(kBarOpacity);
    setPageHeight(pageHeight);
}

void ListView::init()
{
    add(_page);
    add(_bar);
    scheduleUpdate();
}

void ListView::setPageHeight(float pageHeight)
{
    // The page is never shorter than the view.
    _page->setSize({width(), std::max(pageHeight, height())});
    // Brings the position back within a page that has shrunk, and also halts any movement.
    scrollTo(_scrolled);
}

void ListView::scrollTo(float distance)
{
    // Otherwise the next update would carry the list on from its new place.
    _momentum.stop();
    _wheelDistance = 0;
    _scrolled = std::clamp(distance, 0.0f, range());
    layOut();
}

void ListView::setBarColor(Color color)
{
    _bar->setColor(color);
}

void ListView::layOut()
{
    // With a range of 600, the page sits at -600 when nothing is scrolled and at 0 at the far end.
    _page->setPosition({0, _scrolled - range()});

    _bar->setVisible(range() > 0);
    if (range() > 0) {
        const float track = height() - 2 * kBarMargin;
        // A view of 410 on a page of 1000 has a track of 400 and a bar of 164. Pulled 50 past an
        // end, the bar shrinks to about 137.
        const float length = track * height() / (_page->height() + 4 * std::abs(overshoot()));
        const float travelled = std::clamp(_scrolled / range(), 0.0f, 1.0f) * (track - length);
        _bar->sized({kBarWidth, length}).at(width() - kBarMargin, height() - kBarMargin - travelled);
    }
}

void ListView::update(float seconds)
{
    if (_finger)
        _momentum.follow(seconds);
    else
        glide(seconds);
}

void ListView::glide(float seconds)
{
    // Covers a share of the rest that depends on the time passed: of 90, about 57 go in 0.05
    // seconds. The last half unit goes at once, so the movement ends.
    const float wheeled =
        std::abs(_wheelDistance) < 0.5f ? _wheelDistance : _wheelDistance * (1 - std::exp(-seconds * kWheelResponse));
    _wheelDistance -= wheeled;
    _scrolled += wheeled + _momentum.coast(seconds, overshoot() == 0 ? kFriction : kFrictionPastEnd).y;

    const float past = overshoot();
    // The excess halves in about 0.05 seconds. Below half a unit it is dropped, since other code
    // compares the overshoot with exactly 0.
    _scrolled =
        std::clamp(_scrolled, 0.0f, range()) + (std::abs(past) < 0.5f ? 0 : past * std::exp(-seconds * kSpring));
    layOut();
}

void ListView::touchBegan(const Touch& touch)
{
    if (_finger)
        return;
    _finger = touch.id;
    // The speed has to be read before the momentum is stopped below.
    if (_momentum.speed() > kCatchSpeed)
        beginDrag(touch);
    _momentum.stop();
    _wheelDistance = 0;
}

void ListView::beginDrag(const Touch& touch)
{
    _dragging = true;
    Director::get().touches().capture(touch.id, *this);
}

void ListView::touchMoved(const Touch& touch)
{
    if (_finger != touch.id)
        return;
    Vec2 from = touch.previous;
    if (!_dragging) {
        if (std::abs(touch.location.y - touch.start.y) < kDragThreshold)
            return;
        beginDrag(touch);
        // Counts the way covered before the drag began, so the list catches up with the finger.
        from = touch.start;
    }
    // Past an end, 10 units of finger move the list 4.5, and the momentum is given that same
    // reduced distance.
    const float distance = (touch.location.y - from.y) * (overshoot() == 0 ? 1 : kDragPastEnd);
    _momentum.dragged({0, distance});
    _scrolled += distance;
    layOut();
}

void ListView::touchEnded(const Touch& touch)
{
    if (_finger == touch.id) {
        // The momentum is left running, for `glide` to coast on.
        _finger.reset();
        _dragging = false;
    }
}

bool ListView::wheelTurned(Vec2, float notches)
{
    _momentum.stop();
    // The target is clamped, not the step, and quick notches add up. At 100 with 50 still to go, a
    // notch of -1 aims at 240 if the range allows, leaving 140.
    _wheelDistance = std::clamp(_scrolled + _wheelDistance - notches * kWheelStep, 0.0f, range()) - _scrolled;
    return true;
}

} // namespace engine
