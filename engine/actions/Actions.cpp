/*
 * Builds the instant and composed actions out of four kinds of step. A composed step hands its
 * time down to its children, and a child answers with the time it left over, or with nothing while
 * it is still running. Progress lives in the steps themselves, so a composed step that ends resets
 * it and can run again.
 */
#include "engine/actions/Actions.h"

#include "engine/scene/Node.h"

namespace engine {
namespace {

class Call final : public Step {
public:
    explicit Call(std::function<void(Node&)> callback) : _callback(std::move(callback)) {}

    std::optional<float> advance(Performance& performance, float seconds) override
    {
        _callback(performance.node);
        // A callback takes no time, so all of it passes on.
        return seconds;
    }

private:
    std::function<void(Node&)> _callback;
};

class Sequence final : public Step {
public:
    explicit Sequence(std::vector<Action> steps) : _steps(std::move(steps)) {}

    std::optional<float> advance(Performance& performance, float seconds) override
    {
        for (; _next < _steps.size(); ++_next) {
            // With a delay of 0.1 before a call, 0.25 seconds leave 0.15 for the call. An
            // unfinished step keeps `_next` in place, and the next frame resumes there.
            const auto left = _steps[_next]->advance(performance, seconds);
            if (!left || performance.stopped)
                return std::nullopt;
            seconds = *left;
        }
        _next = 0;
        return seconds;
    }

private:
    std::vector<Action> _steps;
    std::size_t _next = 0;
};

class Spawn final : public Step {
public:
    // `_over` takes its size from the member, which must stay declared before it; the parameter is
    // already moved from.
    explicit Spawn(std::vector<Action> steps) : _steps(std::move(steps)), _over(_steps.size()) {}

    std::optional<float> advance(Performance& performance, float seconds) override
    {
        // With steps of 0.2 and 0.5 seconds and frames of 0.3, the first frame ends the shorter
        // step and returns nothing; the second ends the longer and returns 0.1.
        std::optional<float> leastLeft = seconds;
        for (std::size_t i = 0; i < _steps.size(); ++i) {
            if (_over[i])
                continue;
            const auto left = _steps[i]->advance(performance, seconds);
            if (performance.stopped)
                return std::nullopt;
            _over[i] = left.has_value();
            leastLeft = std::min(leastLeft, left); // "not over" orders before every time
        }
        if (leastLeft)
            _over.assign(_over.size(), false);
        return leastLeft;
    }

private:
    std::vector<Action> _steps;
    std::vector<bool> _over;
};

class Repeat final : public Step {
public:
    Repeat(std::optional<int> times, Action action) : _times(times), _action(std::move(action)) {}

    std::optional<float> advance(Performance& performance, float seconds) override
    {
        // Time left by one round starts the next: 0.25 seconds over a 0.1 second action end two
        // rounds and put 0.05 into a third. Zero times skips the loop.
        for (bool freshRound = false; !_times || _done < *_times; freshRound = true) {
            const auto left = _action->advance(performance, seconds);
            if (!left || performance.stopped)
                return std::nullopt;
            if (_times)
                ++_done;
            else if (freshRound && *left >= seconds)
                return std::nullopt; // a round that takes no time would never let the frame end
            seconds = *left;
        }
        _done = 0;
        return seconds;
    }

private:
    std::optional<int> _times;
    int _done = 0;
    Action _action;
};

} // namespace

Action call(std::function<void(Node&)> callback)
{
    return std::make_unique<Call>(std::move(callback));
}

Action call(std::function<void()> callback)
{
    // The node parameter picks the other overload; without it this function would call itself for
    // ever.
    return call([callback = std::move(callback)](Node&) { callback(); });
}

Action place(Vec2 position)
{
    return call([position](Node& node) { node.setPosition(position); });
}

Action show()
{
    return call([](Node& node) { node.setVisible(true); });
}

Action removeSelf()
{
    return call([](Node& node) { node.removeFromParent(); });
}

Action after(float duration, std::function<void()> callback)
{
    return sequence(delay(duration), call(std::move(callback)));
}

Action sequence(std::vector<Action> steps)
{
    return std::make_unique<Sequence>(std::move(steps));
}

Action spawn(std::vector<Action> steps)
{
    return std::make_unique<Spawn>(std::move(steps));
}

Action repeat(int times, Action action)
{
    return std::make_unique<Repeat>(times, std::move(action));
}

Action forever(Action action)
{
    return std::make_unique<Repeat>(std::nullopt, std::move(action));
}

} // namespace engine
