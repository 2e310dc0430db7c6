/*
 * Tracks the fingers that are down on a button and turns them into a pressed state, a short swell
 * and calls to one handler. A finger enters the list in `touchBegan` and leaves it through
 * `release`, which reports how its press ended. The button counts as pressed while a tracked
 * finger is over it. The list and the pressed state are updated before the handler runs, so a
 * handler sees the new state and may disable or lock the button.
 */
#include "engine/ui/Button.h"

#include "engine/actions/Actions.h"
#include "engine/render/DrawList.h"
#include "engine/text/Label.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float kPressedSwell = 1.07f;
constexpr float kSwellSeconds = 0.06f;
constexpr std::string_view kSwellTimer = "button_swell";
constexpr std::string_view kLockTimer = "button_lock";

} // namespace

Ref<Button> Button::rectangle(Size size, Color color)
{
    auto button = make<Button>();
    button->tinted(color).setRectangle(size);
    return button;
}

Ref<Button> Button::titled(std::string text, float fontSize, Color color)
{
    auto button = make<Button>();
    Label& title = button->add(Label::create(std::move(text), fontSize)).tinted(color).named("title");
    button->setSize(title.size());
    title.centred();
    return button;
}

Button::Button(FrameRef frame) : Fluent(std::move(frame))
{
    setTouchEnabled(true);
}

Button& Button::onTap(std::function<void()> handler)
{
    // Goes through `onTouch`, so it replaces whatever handler was there.
    return onTouch([handler = std::move(handler)](TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            handler();
    });
}

Button& Button::onTouch(std::function<void(TouchPhase)> handler)
{
    _handler = std::move(handler);
    return *this;
}

Button& Button::withDisabledFrame(std::string_view name)
{
    _disabledFrame = frameNamed(name);
    return *this;
}

Button& Button::withoutPressZoom()
{
    _zoomsOnPress = false;
    return *this;
}

Button& Button::passingTouches()
{
    setSwallowsTouches(false);
    return *this;
}

Button& Button::takingEveryFinger()
{
    _takesEveryFinger = true;
    return *this;
}

void Button::setEnabled(bool enabled)
{
    setTouchEnabled(enabled);
    // Fingers still down hear Cancelled now. Their later lift finds no entry in the list and is
    // ignored.
    if (!enabled)
        releaseAll();
}

// A locked button still swallows, so the second half of a double tap cannot fall through to what lies behind it.
void Button::lockFor(float seconds)
{
    _locked = true;
    scheduleOnce(kLockTimer, seconds, [this] { _locked = false; });
}

void Button::draw(DrawList& list, const Affine& toWorld)
{
    // Asks about touches rather than `isEnabled`, so a locked button keeps its normal look.
    const bool disabled = !isTouchEnabled();
    Paint look = paint();
    look.grey = look.grey || (disabled && !_disabledFrame);

    const Vec2 centre = size().centre();
    // Scaling about the origin moves the centre, and this moves it back. At width 100 and scale
    // 1.2 the centre goes from 50 to 60, so the shift is -10.
    const Vec2 shift = centre - Vec2{centre.x * _pictureScale.x, centre.y * _pictureScale.y};
    drawPicture(list, disabled && _disabledFrame ? _disabledFrame : frame(),
                toWorld * Affine::of(shift, 0, _pictureScale), look);
}

void Button::touchBegan(const Touch& touch)
{
    if (_locked || (!_fingers.empty() && !_takesEveryFinger) || finger(touch.id))
        return;
    _fingers.push_back({touch.id, true});
    setPressed(true);
    notify(TouchPhase::Began);
}

void Button::touchMoved(const Touch& touch)
{
    if (Finger* moved = finger(touch.id)) {
        // A finger that slides off stays in the list, so sliding back on presses the button again.
        moved->over = isHit(touch.location);
        updatePressed();
    }
}

void Button::touchEnded(const Touch& touch)
{
    // A press that began before the lock and ends during it does not count as a tap.
    release(touch.id, _locked ? TouchPhase::Cancelled : TouchPhase::Ended);
}

void Button::touchCancelled(const Touch& touch)
{
    release(touch.id, TouchPhase::Cancelled);
}

Button::Finger* Button::finger(int id)
{
    // The pointer is into `_fingers`, so it holds only until a finger is added or removed.
    const auto found = std::ranges::find(_fingers, id, &Finger::id);
    return found == _fingers.end() ? nullptr : &*found;
}

void Button::setPressed(bool pressed)
{
    if (std::exchange(_pressed, pressed) == pressed || !_zoomsOnPress)
        return;
    // Starts from the present swell, so a release halfway through the growth shrinks from there
    // without a jump.
    schedule(kSwellTimer, tween(kSwellSeconds, [this, from = swell(), to = pressed ? kPressedSwell : 1](float t) {
                 setSwell(std::lerp(from, to, t));
             }));
}

void Button::updatePressed()
{
    setPressed(std::ranges::any_of(_fingers, &Finger::over));
}

void Button::release(int finger, TouchPhase phase)
{
    // Unknown ids are those that `touchBegan` turned away or that were already released.
    if (std::erase_if(_fingers, [finger](const Finger& down) { return down.id == finger; }) == 0)
        return;
    updatePressed();
    notify(phase);
}

void Button::releaseAll()
{
    // Takes the front anew each time, because the handler that `release` calls may itself change
    // the list.
    while (!_fingers.empty())
        release(_fingers.front().id, TouchPhase::Cancelled);
}

void Button::notify(TouchPhase phase) const
{
    // A copy, because the handler may give the button another.
    if (const auto handler = _handler)
        handler(phase);
}

Ref<Menu> Menu::holding(Ref<Button> item)
{
    auto menu = make<Menu>();
    // `item` casts the first child to a Button, so the button has to go in first.
    menu->add(std::move(item));
    return menu;
}

} // namespace engine
