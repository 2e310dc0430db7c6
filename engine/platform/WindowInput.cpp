/*
 * Turns SDL events into calls on the director and on its focused text field. `deliverInput` picks
 * a helper by the event's type; mouse and finger places go through the window's conversion into
 * the scene's points, then share one path for touches. `followTextFocus` works from the other
 * side: it compares the director's focus with SDL's own text input state and acts when the two
 * disagree. No state is kept here between calls.
 */
#include "engine/platform/WindowInput.h"

#include "engine/input/TextField.h"
#include "engine/scene/Director.h"

#include <SDL.h>

#include <limits>

namespace engine {
namespace {

constexpr int kMouseTouch = -1; // fingers count from 0

struct KeyBinding {
    SDL_Keycode code;
    Key key;
    bool repeats;
};
constexpr KeyBinding kKeys[] = {
    {SDLK_ESCAPE, Key::Back, false},    {SDLK_AC_BACK, Key::Back, false},       {SDLK_RETURN, Key::Enter, false},
    {SDLK_KP_ENTER, Key::Enter, false}, {SDLK_BACKSPACE, Key::Backspace, true}, {SDLK_DELETE, Key::Delete, true},
    {SDLK_LEFT, Key::Left, true},       {SDLK_RIGHT, Key::Right, true},         {SDLK_HOME, Key::Home, false},
    {SDLK_END, Key::End, false},
};

Vec2 pointAt(const Window& window, int x, int y)
{
    return window.pointAt({static_cast<float>(x), static_cast<float>(y)});
}

// The scene goes on behind the window's black margins, where nothing may be pressed unseen.
void deliverTouch(TouchPhase phase, int id, Vec2 point)
{
    // The later phases pass wherever they lie, so a press that began in the picture and slid over
    // a margin still gets its end.
    if (phase != TouchPhase::Began || visibleRect().contains(point))
        Director::get().touch(phase, id, point);
}

void deliverButton(const SDL_MouseButtonEvent& event, const Window& window)
{
    const TouchPhase phase = event.state == SDL_PRESSED ? TouchPhase::Began : TouchPhase::Ended;
    if (event.button == SDL_BUTTON_LEFT)
        deliverTouch(phase, kMouseTouch, pointAt(window, event.x, event.y));
}

void deliverMotion(const SDL_MouseMotionEvent& event, const Window& window)
{
    // In a motion event, `state` is a mask of the buttons held down. Without this test, mere
    // hovering would arrive as a drag.
    if (event.state & SDL_BUTTON_LMASK)
        deliverTouch(TouchPhase::Moved, kMouseTouch, pointAt(window, event.x, event.y));
}

void deliverFinger(TouchPhase phase, const SDL_TouchFingerEvent& event, const Window& window)
{
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT)
        return; // a touch pad, which also moves the mouse
    // SDL gives a finger's place as a fraction of the window: 0.5 across a window 800 wide becomes
    // 400.
    const Size size = window.size();
    // SDL's finger ids have 64 bits. The low 31 are kept, so the result is not negative and cannot
    // equal `kMouseTouch`.
    const auto id = static_cast<int>(event.fingerId & std::numeric_limits<int>::max());
    deliverTouch(phase, id, window.pointAt({event.x * size.width, event.y * size.height}));
}

void deliverKey(const SDL_KeyboardEvent& event)
{
    for (const KeyBinding& binding : kKeys) {
        // Holding Backspace goes on deleting, while holding Escape gives a single `Key::Back`.
        if (binding.code == event.keysym.sym && (binding.repeats || !event.repeat))
            Director::get().key(binding.key);
    }
}

void deliverText(const SDL_Event& event)
{
    // The event's type tells which member of the union is valid, `text` or `edit`. Without a
    // focused field, both are dropped.
    TextField* field = Director::get().textFocus();
    if (field && event.type == SDL_TEXTINPUT)
        field->textEntered(event.text.text);
    else if (field)
        field->textComposed(event.edit.text);
}

} // namespace

void deliverInput(const SDL_Event& event, const Window& window)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return deliverButton(event.button, window);
    case SDL_MOUSEMOTION:
        return deliverMotion(event.motion, window);
    case SDL_MOUSEWHEEL:
        return Director::get().wheel(pointAt(window, event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY);
    case SDL_FINGERDOWN:
        return deliverFinger(TouchPhase::Began, event.tfinger, window);
    case SDL_FINGERMOTION:
        return deliverFinger(TouchPhase::Moved, event.tfinger, window);
    case SDL_FINGERUP:
        return deliverFinger(TouchPhase::Ended, event.tfinger, window);
    case SDL_KEYDOWN:
        return deliverKey(event.key);
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING:
        return deliverText(event);
    default:
        return;
    }
}

void followTextFocus(const Window& window)
{
    const TextField* field = Director::get().textFocus();
    const bool active = SDL_IsTextInputActive() == SDL_TRUE;
    if (field && !active) {
        const Rect box = field->worldBox();
        // The scene's y runs up and the window's runs down, so the box's upper left corner becomes
        // the rectangle's origin, and the lower right one gives a positive extent.
        const Vec2 corner = window.windowPlaceOf({box.x, box.top()});
        const Vec2 extent = window.windowPlaceOf({box.right(), box.y}) - corner;
        const SDL_Rect place{static_cast<int>(corner.x), static_cast<int>(corner.y), static_cast<int>(extent.x),
                             static_cast<int>(extent.y)};
        SDL_SetTextInputRect(&place);
        SDL_StartTextInput();
    } else if (!field && active) {
        SDL_StopTextInput();
    }
}

} // namespace engine
