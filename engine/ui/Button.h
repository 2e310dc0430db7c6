#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace engine {

// A sprite that can be pressed by one finger at a time, unless it takes every finger. At opacity 0 it still takes
// touches; hidden or disabled it does not. While it is pressed it swells a little.
class Button : public Fluent<Button, Sprite> {
public:
    static Ref<Button> fromFrame(std::string_view name) { return make<Button>(frameNamed(name)); }
    static Ref<Button> fromFile(std::string_view file) { return make<Button>(frameFromFile(file)); }
    static Ref<Button> rectangle(Size size, Color color = kWhite);
    // Only a text, in a label named "title".
    static Ref<Button> titled(std::string text, float fontSize, Color color);

    explicit Button(FrameRef frame = nullptr);

    // Runs when the finger lifts on the button.
    Button& onTap(std::function<void()> handler);
    // Hears Began, and then either Ended or Cancelled, for each finger. A button has one handler, from this function or
    // from `onTap`.
    Button& onTouch(std::function<void(TouchPhase)> handler);

    // Without a picture of its own, a disabled button is drawn grey.
    Button& withDisabledFrame(std::string_view name);
    Button& withoutPressZoom();
    // Touches also reach what lies behind it.
    Button& passingTouches();
    // Each finger is a press of its own, so that one that lands while another is down taps it too. It is pressed while
    // any of them is on it.
    Button& takingEveryFinger();

    bool isEnabled() const { return isTouchEnabled() && !_locked; }
    void setEnabled(bool enabled);
    // Ignores taps for a while, without changing its looks or whether it is enabled afterwards.
    void lockFor(float seconds);
    bool isPressed() const { return _pressed; }

    // Scales only the picture, about its centre.
    void setPictureScale(Vec2 scale) { _pictureScale = scale; }

protected:
    void draw(DrawList& list, const Affine& toWorld) override;
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

private:
    struct Finger {
        int id;
        bool over; // whether it is on the button where it is now
    };

    Finger* finger(int id);
    void setPressed(bool pressed);
    void updatePressed();
    void release(int finger, TouchPhase phase);
    void releaseAll();
    void notify(TouchPhase phase) const;

    std::function<void(TouchPhase)> _handler;
    FrameRef _disabledFrame;
    Vec2 _pictureScale{1, 1};
    std::vector<Finger> _fingers; // in the order they came down
    bool _pressed = false;
    bool _locked = false;
    bool _zoomsOnPress = true;
    bool _takesEveryFinger = false;
};

// A layer at the origin that holds a button, so that the button can be named, hidden and raised as a whole.
class Menu final : public Fluent<Menu, Layer> {
public:
    static Ref<Menu> holding(Ref<Button> item);

    Button& item() const { return static_cast<Button&>(*children().front()); }
};

} // namespace engine
