#pragma once

#include "engine/core/Service.h"
#include "engine/input/TouchRouter.h"
#include "engine/scene/Layer.h"

#include <optional>

namespace engine {

class TextField;

struct Transition {
    enum class Kind { Cut, FadeThroughBlack, MoveInFromTop };

    Kind kind = Kind::Cut;
    float duration = 0;

    static constexpr Transition fade(float duration) { return {Kind::FadeThroughBlack, duration}; }
    static constexpr Transition moveInFromTop(float duration) { return {Kind::MoveInFromTop, duration}; }
};

// Runs the scene: time goes in through `step`, input through the input functions, and a frame comes out of `draw`.
// It has no loop of its own, so a window, a phone and a test can all drive it.
class Director : public Service<Director> {
public:
    Director() = default;
    ~Director();

    // --- The screen. The design area is scaled to cover it; what overflows on one axis is cut off.

    void setDesignSize(Size points);
    void setFrameSize(Size pixels);
    Size designSize() const { return _designSize; }
    const Rect& visibleRect() const { return _visible; }
    float pixelsPerPoint() const { return _pixelsPerPoint; }
    // Pixels count from the top left corner of the frame.
    Vec2 pointAt(Vec2 pixel) const;
    Vec2 pixelAt(Vec2 point) const;

    // --- The frame loop

    float frameInterval() const { return _frameInterval; }
    void setFrameInterval(float seconds) { _frameInterval = seconds; }
    // While the loop is stopped, `step` and all input do nothing.
    void stopLoop();
    void restartLoop() { _looping = !_ended; }
    void end();
    // Ends because the game cannot go on. The host reports the reason, and ends as a failure.
    void endInFailure(std::string reason);
    bool isLooping() const { return _looping; }
    bool hasEnded() const { return _ended; }
    // Empty unless the game ended in failure.
    const std::string& failure() const { return _failure; }

    void step(float seconds);
    void draw(DrawList& list);

    // --- Scenes

    // Takes effect on the next frame. No input is delivered until the change is over.
    void replaceScene(Ref<Scene> scene, Transition transition = {});
    Scene* runningScene() const { return _scene.get(); }
    bool isChangingScene() const { return _next || _change; }
    // Lets go of every scene at once.
    void clear();

    // --- Input, in design points

    void touch(TouchPhase phase, int id, Vec2 location);
    void wheel(Vec2 location, float notches);
    void key(Key key);
    TouchRouter& touches() { return _touches; }

    // Typed text goes to this field, if there is one. A touch elsewhere takes the focus away.
    TextField* textFocus() const;
    void setTextFocus(TextField* field);

private:
    friend class Node;

    // `other` is the scene that is not the running one: the incoming until the two swap, then the outgoing.
    struct Change {
        Ref<Scene> other;
        Transition transition;
        float elapsed = 0;
        bool swapped = false;

        float progress() const { return elapsed < transition.duration ? elapsed / transition.duration : 1; }
    };

    void keepTicking(Ref<Node> node) { _ticking.push_back(std::move(node)); }
    void keepUntilFrameEnds(Ref<Node> node) { _removed.push_back(std::move(node)); }

    void fitDesign();
    bool takesInput() const { return _looping && _scene && !isChangingScene(); }
    void advanceChange(float seconds);
    void tickNodes(float seconds);

    Size _designSize{1, 1};
    Size _frameSize{1, 1};
    Rect _visible{0, 0, 1, 1};
    float _pixelsPerPoint = 1;
    float _frameInterval = 1.0f / 60;
    bool _looping = true;
    bool _ended = false;
    std::string _failure;

    Ref<Scene> _scene;
    std::optional<Change> _next;
    std::optional<Change> _change;
    std::vector<Ref<Node>> _ticking;
    std::vector<Ref<Node>> _removed;
    TouchRouter _touches;
    Weak<TextField> _textFocus;
};

// The part of the design area that is on screen.
inline const Rect& visibleRect()
{
    return Director::get().visibleRect();
}

} // namespace engine
