/*
 * Runs changes spread over time. The makers store a begin function; the first `advance` of a run
 * calls it to read the node's state, and gets back the function that applies a progress. Further
 * calls feed that function until the duration is used up. Apply functions may refer to the node or
 * to data kept in the begin function, so both must outlive the run.
 */
#include "engine/actions/Actions.h"

#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// Sixty frames of 1/60 s make a second, whatever the rounding.
constexpr double kRounding = 1e-5;

TweenAction startingFrom(float duration, Tween::Begin begin)
{
    return std::make_unique<Tween>(duration, std::move(begin));
}

std::uint8_t mix(int from, int to, float progress)
{
    return static_cast<std::uint8_t>(
        std::lround(std::lerp(static_cast<float>(from), static_cast<float>(to), progress)));
}

} // namespace

std::optional<float> Tween::advance(Performance& performance, float seconds)
{
    if (!_apply)
        _apply = _begin(performance.node);
    _elapsed += seconds;
    // At 0.4 of 0.5 seconds, a frame of 0.2 leaves a surplus of 0.1. A duration of 0 ends at once
    // and never reaches the division.
    const double surplus = _elapsed - _duration;
    if (surplus < -kRounding) {
        const auto progress = static_cast<float>(_elapsed / _duration);
        _apply(_curve ? _curve(progress) : progress);
        return std::nullopt;
    }
    _elapsed = 0;
    // The end is applied as exactly 1, past the curve. `_apply` is emptied so that a new run reads
    // the node afresh.
    std::exchange(_apply, nullptr)(1);
    // An end within the rounding may have a slightly negative surplus, which must not reach the
    // next step.
    return static_cast<float>(std::max(surplus, 0.0));
}

TweenAction moveTo(float duration, Vec2 position)
{
    return startingFrom(duration, [position](Node& node) {
        return [&node, from = node.position(), position](float t) { node.setPosition(lerp(from, position, t)); };
    });
}

TweenAction moveBy(float duration, Vec2 distance)
{
    // From 10 by 100, halfway is 60. If something else then shifts the node to 65, `from` becomes
    // 15 and the move ends at 115.
    return startingFrom(duration, [distance](Node& node) {
        return [&node, distance, from = node.position(), last = node.position()](float t) mutable {
            // Whatever else has moved the node meanwhile adds up with this move.
            from += node.position() - last;
            node.setPosition(from + distance * t);
            last = node.position();
        };
    });
}

TweenAction scaleTo(float duration, float scale)
{
    return scaleTo(duration, scale, scale);
}

TweenAction scaleTo(float duration, float x, float y)
{
    return startingFrom(duration, [to = Vec2{x, y}](Node& node) {
        return [&node, from = node.scale(), to](float t) { node.setScale(lerp(from, to, t)); };
    });
}

TweenAction rotateBy(float duration, float degrees)
{
    return startingFrom(duration, [degrees](Node& node) {
        // Whole turns are dropped, so that a spinner keeps its precision for ever.
        return [&node, from = std::fmod(node.rotation(), 360.0f), degrees](float t) {
            node.setRotation(from + degrees * t);
        };
    });
}

TweenAction fadeTo(float duration, int opacity)
{
    return startingFrom(duration, [opacity](Node& node) {
        return [&node, from = node.opacity(), opacity](float t) { node.setOpacity(mix(from, opacity, t)); };
    });
}

TweenAction fadeIn(float duration)
{
    return fadeTo(duration, 255);
}

TweenAction fadeOut(float duration)
{
    return fadeTo(duration, 0);
}

TweenAction tintTo(float duration, Color color)
{
    return startingFrom(duration, [color](Node& node) {
        return [&node, from = node.color(), color](float t) {
            node.setColor({mix(from.r, color.r, t), mix(from.g, color.g, t), mix(from.b, color.b, t)});
        };
    });
}

TweenAction blink(float duration, int times)
{
    return startingFrom(duration, [times](Node& node) {
        return [&node, times](float t) {
            // With two blinks, a progress of 0.1 hides and 0.25 shows. At 1 the remainder would be
            // 0 and hide the node, hence the separate test.
            node.setVisible(t == 1 || std::fmod(t * static_cast<float>(times), 1.0f) >= 0.5f);
        };
    });
}

TweenAction animate(std::vector<FrameRef> frames, float secondsPerFrame)
{
    const auto count = static_cast<float>(frames.size());
    return startingFrom(count * secondsPerFrame, [frames = std::move(frames), count](Node& node) {
        // The cast throws if the node is not a sprite.
        return [&sprite = dynamic_cast<Sprite&>(node), &frames, count](float t) {
            // Of four frames, progress 0.6 picks index 2; at 1 the limit gives index 3, not 4.
            sprite.setFrame(frames[static_cast<std::size_t>(std::min(t * count, count - 1))]);
        };
    });
}

TweenAction tween(float duration, Tween::Apply apply)
{
    // Refers to the callback kept in the begin function, so its state lasts from one run to the
    // next.
    return startingFrom(duration, [apply = std::move(apply)](Node&) { return std::cref(apply); });
}

TweenAction easeInOut(TweenAction action, float rate)
{
    // With a rate of 2, a quarter becomes 0.125 and three quarters 0.875. Setting a curve replaces
    // the earlier one.
    action->setCurve(
        [rate](float t) { return t < 0.5f ? std::pow(2 * t, rate) / 2 : 1 - std::pow(2 - 2 * t, rate) / 2; });
    return action;
}

TweenAction easeOut(TweenAction action, float rate)
{
    action->setCurve([rate](float t) { return 1 - std::pow(1 - t, rate); });
    return action;
}

Action delay(float duration)
{
    return tween(duration, [](float) {});
}

} // namespace engine
