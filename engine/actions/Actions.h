#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/SpriteFrame.h"

#include <functional>
#include <vector>

namespace engine {

// A change spread over a time. It reads the node's starting state when it begins, not when it is made.
class Tween final : public Step {
public:
    using Apply = std::function<void(float progress)>;
    using Begin = std::function<Apply(Node&)>;
    using Curve = std::function<float(float)>;

    Tween(float duration, Begin begin) : _duration(duration), _begin(std::move(begin)) {}

    void setCurve(Curve curve) { _curve = std::move(curve); }
    std::optional<float> advance(Performance& performance, float seconds) override;

private:
    float _duration;
    double _elapsed = 0;
    Begin _begin;
    Apply _apply;
    Curve _curve;
};

using TweenAction = std::unique_ptr<Tween>;

// --- Changes over time. With a duration of 0 they happen at once.

TweenAction moveTo(float duration, Vec2 position);
TweenAction moveBy(float duration, Vec2 distance);
TweenAction scaleTo(float duration, float scale);
TweenAction scaleTo(float duration, float x, float y);
TweenAction rotateBy(float duration, float degrees);
TweenAction fadeTo(float duration, int opacity);
TweenAction fadeIn(float duration);
TweenAction fadeOut(float duration);
TweenAction tintTo(float duration, Color color);
// Each blink is hidden for its first half; the node ends visible.
TweenAction blink(float duration, int times);
// Shows the frames in turn on a sprite.
TweenAction animate(std::vector<FrameRef> frames, float secondsPerFrame);
// Calls `apply` with a progress from 0 to 1.
TweenAction tween(float duration, Tween::Apply apply);

TweenAction easeInOut(TweenAction action, float rate);
TweenAction easeOut(TweenAction action, float rate);

// --- Instants

// The callback may take the node that runs the action, or nothing.
Action call(std::function<void(Node&)> callback);
Action call(std::function<void()> callback);
Action place(Vec2 position);
Action show();
Action removeSelf();

// --- Composition. Time left over from one step carries into the next.

Action delay(float duration);
Action after(float duration, std::function<void()> callback);
Action sequence(std::vector<Action> steps);
Action spawn(std::vector<Action> steps);
Action repeat(int times, Action action);
Action forever(Action action);

template <class... Steps>
std::vector<Action> steps(std::unique_ptr<Steps>... actions)
{
    std::vector<Action> list;
    list.reserve(sizeof...(actions));
    (list.push_back(std::move(actions)), ...);
    return list;
}

template <class... Steps>
Action sequence(std::unique_ptr<Steps>... actions)
{
    return sequence(steps(std::move(actions)...));
}

// All at the same time; it ends with the longest.
template <class... Steps>
Action spawn(std::unique_ptr<Steps>... actions)
{
    return spawn(steps(std::move(actions)...));
}

} // namespace engine
