#pragma once

#include "engine/Runtime.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "tests/support/FakeAudio.h"
#include "tests/support/FakeNetwork.h"
#include "tests/support/Sandbox.h"

namespace test {

// Screen shapes, in pixels.
inline constexpr engine::Size kPhone{576, 1024};
inline constexpr engine::Size kTallPhone{473, 1024};
inline constexpr engine::Size kTablet{768, 1024};

// The real engine at a fixed step with no window, worked by touches. Whatever cannot be found or reached throws,
// which fails the test and says why.
class Stage : public Sandbox {
public:
    static constexpr float kFrame = 1.0f / 60;
    // Long enough for a window to pop in or close.
    static constexpr float kSettle = 0.5f;

    explicit Stage(engine::Size screen = kPhone);

    engine::Runtime& runtime() { return _run->runtime; }
    FakeAudio& audio() { return _run->audio; }
    FakeHttp& http() { return _run->http; }
    FakeUrlOpener& browser() { return _run->browser; }

    engine::Scene& scene() const;
    template <class T>
    T& show(engine::Ref<T> scene)
    {
        runtime().director.replaceScene(scene);
        frame();
        return *scene;
    }

    // --- Time. The wall clock keeps pace with the frames; `clock.advance` makes it jump.

    void frame(float seconds = kFrame);
    // A slow device: `wait` and `waitUntil` go in frames of this length.
    void setFrameTime(float seconds) { _frameTime = seconds; }
    void wait(float seconds);
    // Waits in the longest frames that the game ever takes, and draws none of them.
    void hurry(float seconds);
    void waitUntil(const std::function<bool()>& condition, float atMost = 30);

    // --- Looking. Only nodes that are showing count, and of several the one drawn last.

    engine::Node* lookFor(const std::function<bool(const engine::Node&)>& wanted) const;
    bool has(std::string_view name) const;
    bool hasPicture(std::string_view frameName) const;
    // Whether some label's text contains `text`.
    bool reads(std::string_view text) const;

    template <class T = engine::Node>
    T& named(std::string_view name) const
    {
        return dynamic_cast<T&>(findNamed(name));
    }
    template <class T = engine::Node>
    T& tagged(int tag) const
    {
        return dynamic_cast<T&>(findTagged(tag));
    }
    engine::Sprite& picture(std::string_view frameName) const;
    // The label with exactly this text.
    engine::Label& labelled(std::string_view text) const;

    // --- Touching. A node stands for the control that it is, holds (a menu) or lies on (a button's label). It is
    // scrolled into view first if it is in a list, and it is an error if something else would take the touch.

    void tap(engine::Node& node, float thenWait = kSettle);
    void tap(std::string_view name, float thenWait = kSettle) { tap(named(name), thenWait); }
    // Taps the node at this place, and not at its middle.
    void tap(engine::Node& node, engine::Vec2 place, float thenWait = kSettle);
    void hold(engine::Node& node, float seconds);
    bool canReach(engine::Node& node) const;
    engine::Vec2 placeOf(engine::Node& node) const;
    void scrollIntoView(engine::Node& node);

    void tapAt(engine::Vec2 place, float thenWait = kSettle);
    // The finger rests before it lifts, unless it flings.
    void drag(engine::Vec2 from, engine::Vec2 to, bool fling = false);
    void pinch(engine::Vec2 middle, float fromSpread, float toSpread);
    void touch(engine::TouchPhase phase, engine::Vec2 place, int finger = 0);
    void press(engine::Key key, float thenWait = kSettle);
    void back(float thenWait = kSettle) { press(engine::Key::Back, thenWait); }
    void type(std::string_view text);

protected:
    // Everything of the engine is made anew; the sandbox stays.
    void restartEngine();
    // Everything of the engine ends, as it does when the game is closed.
    void stopEngine() { _run.reset(); }

private:
    struct Run {
        explicit Run(const std::filesystem::path& folder) : runtime(resourceFolder(), folder) {}

        engine::Runtime runtime;
        FakeAudio audio;
        FakeHttp http;
        FakeUrlOpener browser;
    };

    engine::Node& findNamed(std::string_view name) const;
    engine::Node& findTagged(int tag) const;
    bool canReachAt(engine::Node& node, engine::Vec2 place) const;
    void touchDown(engine::Node& node, engine::Vec2 place);

    engine::Size _screen;
    float _frameTime = kFrame;
    std::optional<Run> _run;
};

// A node's path from the scene, for messages.
std::string describe(const engine::Node& node);

} // namespace test
